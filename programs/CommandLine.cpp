/*
 * Decides, before any window opens, whether a program only prints text and exits. A first pass
 * answers --help, -h or --version wherever they stand. A second pass walks the arguments, skipping
 * the toolkit's own options by how many arguments each takes, and refuses anything else. The two
 * public calls differ only in the help text, the program name, and whether one bare argument may
 * be taken as a file.
 */
#include "programs/CommandLine.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace norvane::programs {

namespace {

std::string helpText(const app::EditionProfile& p)
{
    // A single-bank profile reads as one demo bank; otherwise the count comes from bankCount, so 4
    // gives "4 exam banks".
    const std::string banks = p.isSingleBank() ? "one demo exam bank" : std::to_string(p.bankCount) + " exam banks";
    return "Usage: " + p.edition + " [--help | --version]\n"
        + "Norvane practice exams on " + p.subject + ": " + banks + "; an exam draws "
        + std::to_string(p.questionsPerExam) + " questions to be answered in " + std::to_string(p.timeLimitMinutes)
        + " minutes, pass mark " + std::to_string(p.passMark) + "/1000.\n"
        + "\n"
        + "The program opens its store file " + p.storeFileName + " in the folder it is started in.\n"
        + "Installed, it is started from the desktop's menu or as 'norvane " + p.edition + "', which runs it\n"
        + "in your own copy of the question banks, $XDG_DATA_HOME/norvane/" + p.edition + "\n"
        + "(by default ~/.local/share/norvane/" + p.edition + ").\n"
        + "\n"
        + "  --help     show this text and stop\n"
        + "  --version  show the version and stop\n";
}

// The toolkit's options, which it takes out of the arguments itself: those that take a value
// (as the next argument or after "="), and plain switches. Either takes one dash or two.
constexpr std::array kToolkitOptionsWithValue{"platform", "platformpluginpath", "platformtheme", "plugin",
                                              "qwindowgeometry", "qwindowicon", "qwindowtitle", "style",
                                              "stylesheet", "session", "display", "geometry", "name", "title",
                                              "font", "fn", "bg", "background", "fg", "foreground", "btn", "button",
                                              "visual", "ncols"};
constexpr std::array kToolkitSwitches{"reverse", "widgetcount", "nograb", "dograb", "sync", "cmap"};

bool among(const auto& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The number of arguments a toolkit option at `argv[i]` takes up, or 0 when it is none.
int toolkitOptionLength(int argc, const char* const* argv, int i)
{
    std::string option = argv[i];
    // Empty arguments, a lone "-" and arguments without a leading dash are never toolkit options.
    if (option.size() < 2 || option[0] != '-')
        return 0;
    // Strips one or two dashes: "--style=fusion" and "-style=fusion" both become "style=fusion",
    // whose name "style" before the '=' is then looked up.
    option.erase(0, option.rfind("--", 0) == 0 ? 2 : 1);
    const size_t equals = option.find('=');
    if (equals != std::string::npos)
        return among(kToolkitOptionsWithValue, option.substr(0, equals)) ? 1 : 0;
    if (among(kToolkitSwitches, option))
        return 1;
    // A value option without '=' takes the next argument too, so "-platform offscreen" counts 2;
    // as the last argument it counts 0 and is refused as unknown.
    return among(kToolkitOptionsWithValue, option) && i + 1 < argc ? 2 : 0;
}

// `file`: where a program that takes a file puts it; null for the programs that take none.
std::optional<CommandLineAnswer> answer(int argc, const char* const* argv, const std::string& program,
                                        const std::string& help, std::string* file)
{
    // Help and version win even when an unknown argument stands before them.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return CommandLineAnswer{help};
        if (std::strcmp(argv[i], "--version") == 0)
            return CommandLineAnswer{program + " (Norvane) " + app::kVersionText + "\n"};
    }
    for (int i = 1; i < argc;) {
        const int length = toolkitOptionLength(argc, argv, i);
        // Only the first bare argument becomes the file, and only when the caller asked for one; a
        // second bare argument, or one starting with a dash, falls through to the refusal.
        if (length == 0 && file && file->empty() && argv[i][0] != '-' && argv[i][0] != '\0') {
            *file = argv[i++];
            continue;
        }
        // An unknown argument ends the program with exit code 2 and its text goes to stderr.
        if (length == 0)
            return CommandLineAnswer{program + ": unknown argument '" + argv[i] + "'\nTry '" + program
                                         + " --help' for what the program takes.\n",
                                     2, true};
        // The option's value is skipped with it, so "fusion" in "-style fusion" is never taken as
        // the file.
        i += length;
    }
    return std::nullopt;
}

constexpr const char* kCustomHelp =
    "Usage: norvane_custom [FILE] [--help | --version]\n"
    "Norvane practice exams on your own questions: timed exams drawn from question banks you import.\n"
    "\n"
    "FILE is a file of questions to import (Aiken, GIFT, Moodle XML, a QTI package, CSV); the program shows\n"
    "what it found and the exam's settings before it adds the bank. Study > Open Question Bank... does the same.\n"
    "The banks are kept in $XDG_DATA_HOME/norvane/custom (by default ~/.local/share/norvane/custom).\n"
    "\n"
    "  --help     show this text and stop\n"
    "  --version  show the version and stop\n";

} // namespace

std::optional<CommandLineAnswer> commandLineAnswer(int argc, const char* const* argv, const app::EditionProfile& profile)
{
    // With a null file every bare argument counts as unknown.
    return answer(argc, argv, profile.edition, helpText(profile), nullptr);
}

std::optional<CommandLineAnswer> customCommandLineAnswer(int argc, const char* const* argv, std::string& file)
{
    // Cleared first, so an empty file afterwards always means no argument named one.
    file.clear();
    return answer(argc, argv, "norvane_custom", kCustomHelp, &file);
}

} // namespace norvane::programs
