#include "programs/CommandLine.h"

#include <cstring>

namespace norvane::programs {

namespace {

std::string versionNumber()
{
    return std::to_string(app::kVersionMajor) + "." + std::to_string(app::kVersionMinor) + "."
        + std::to_string(app::kVersionRevision);
}

std::string helpText(const app::EditionProfile& p)
{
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

} // namespace

std::optional<std::string> commandLineAnswer(int argc, const char* const* argv, const app::EditionProfile& profile)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return helpText(profile);
        if (std::strcmp(argv[i], "--version") == 0)
            return profile.edition + " (Norvane) " + versionNumber() + "\n";
    }
    return std::nullopt;
}

} // namespace norvane::programs
