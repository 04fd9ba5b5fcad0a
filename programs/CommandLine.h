#pragma once
// The programs keep no command line of their own beyond --help and --version, which are
// answered before any window opens, so they need no display.
#include "app/EditionProfile.h"

#include <optional>
#include <string>

namespace norvane::programs {

// The text to print for --help or --version (-h too), or nothing: the program starts as usual
// and leaves its other arguments to the toolkit.
std::optional<std::string> commandLineAnswer(int argc, const char* const* argv, const app::EditionProfile& profile);

} // namespace norvane::programs
