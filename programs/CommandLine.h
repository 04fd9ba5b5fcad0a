#pragma once
// The programs keep no command line of their own beyond --help and --version, which are
// answered before any window opens, so they need no display. The toolkit's own options
// (-platform offscreen, -style fusion, ...) are left to it; anything else is refused.
#include "app/EditionProfile.h"

#include <optional>
#include <string>

namespace norvane::programs {

struct CommandLineAnswer {
    std::string text;
    int exitCode = 0;
    bool isError = false; // goes to stderr
};

// What to print and the exit code for --help or --version (-h too), or for an argument the
// program does not know (exit 2); nothing when the program starts as usual.
std::optional<CommandLineAnswer> commandLineAnswer(int argc, const char* const* argv,
                                                   const app::EditionProfile& profile);

// The same for the program on the user's own banks, which takes one file of questions to
// import as well; `file` receives it (empty when none is named).
std::optional<CommandLineAnswer> customCommandLineAnswer(int argc, const char* const* argv, std::string& file);

} // namespace norvane::programs
