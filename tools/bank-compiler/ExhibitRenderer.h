#pragma once
// Renders an exhibit drawn as SVG to the PNG picture the exhibit viewer loads. Needs a
// QGuiApplication (fonts come from the platform), which the caller creates.
#include <filesystem>
#include <string>

namespace norvane::tools {

struct RenderedExhibit {
    bool ok = false;
    std::string error; // why it did not render, when !ok
    int width = 0;     // the picture's size in pixels, as written
    int height = 0;
};

// A drawing no larger than shrinkUpTo is drawn scaled down to fit width x height; any other
// keeps its own size. Zeroes: no scaling.
struct ExhibitFit {
    int width = 0;
    int height = 0;
    int shrinkUpToWidth = 0;
    int shrinkUpToHeight = 0;
};

// Draws the SVG on white and writes it as PNG. Writes nothing on failure.
RenderedExhibit renderExhibit(const std::filesystem::path& svg, const std::filesystem::path& png,
                              const ExhibitFit& fit = {});

} // namespace norvane::tools
