#pragma once
// Reads a picture file named by a reference from the store (an exhibit's diagram1): a relative
// name is taken in the program's working directory, like the store file. A failure is told in
// words, never as an empty picture.
#include <QPixmap>

#include <filesystem>
#include <string>

namespace norvane::ui {

struct PictureRead {
    QPixmap picture;     // null when the read failed
    std::string problem; // why it failed: "no such file", ...; empty on success
    bool ok() const { return problem.empty(); }
};

// Any format the installed image readers know (PNG, JPEG, BMP, GIF, SVG ...).
PictureRead readPictureFile(const std::filesystem::path& workDir, const std::string& reference);

} // namespace norvane::ui
