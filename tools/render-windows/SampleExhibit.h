#pragma once
#include <filesystem>
#include <string>

namespace norvane::tools {

// Draws a small sample exhibit picture into `folder`; returns its file name, relative to it.
std::string writeSampleExhibit(const std::filesystem::path& folder);

} // namespace norvane::tools
