// norvane <program> [arguments]
// Starts an installed program (quon, vesko, vesko_demo, quon_demo) in the user's own copy of its
// run folder, $XDG_DATA_HOME/norvane/<program>: the program opens its store in its working
// folder, and the installed one is read-only and shared.
#include "app/EditionProfile.h"
#include "launcher/LaunchPaths.h"
#include "launcher/Notices.h"
#include "launcher/OnScreen.h"
#include "launcher/UserCopy.h"

#include <QApplication>
#include <QMessageBox>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace norvane;

constexpr const char* kUsage =
    "Usage: norvane PROGRAM [PROGRAM ARGUMENTS]\n"
    "       norvane --help | --version\n"
    "Starts an installed Norvane program in your own copy of its question banks.\n"
    "PROGRAM is quon, vesko, vesko_demo, quon_demo, or custom for exams on your own questions\n"
    "('norvane custom FILE' imports a file of questions).\n"
    "\n"
    "The copy lives in $XDG_DATA_HOME/norvane/PROGRAM (by default ~/.local/share/norvane/PROGRAM)\n"
    "and is made at the first start. When an install brings new question banks, the copy is\n"
    "replaced at the next start that finds no program running in it; the old copy is kept beside\n"
    "it as PROGRAM.backup (only the newest backup is kept). Remove the copy to reset PROGRAM.\n";

// A desktop's menu shows no terminal: what the user must know goes on screen too.
bool startedOnADesktop()
{
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

// `iconFile`: the installed icon, empty when the install's place is not known.
void showOnScreen(int argc, char** argv, const app::EditionProfile& profile, const fs::path& iconFile,
                  QMessageBox::Icon icon, const std::string& text)
{
    if (!startedOnADesktop())
        return;
    QApplication application(argc, argv);
    launcher::takeProgramIdentity(profile, iconFile);
    QMessageBox box(icon, QString::fromLatin1(app::kApplicationTitle), QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
}

void reportError(int argc, char** argv, const app::EditionProfile& profile, const fs::path& iconFile,
                 const std::string& message)
{
    std::cerr << "norvane: " << message << "\n";
    showOnScreen(argc, argv, profile, iconFile, QMessageBox::Critical, "The program cannot start: " + message);
}

// --help and --version are answered by the program itself and need no copy.
bool asksOnlyForText(int argc, char** argv)
{
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0
            || std::strcmp(argv[i], "--version") == 0)
            return true;
    return false;
}

// The install around the launcher's own executable; `iconFile` receives its icon.
launcher::InstalledLayout ownLayout(fs::path& iconFile)
{
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        throw launcher::LaunchError("cannot tell where the launcher is installed: " + ec.message());
    const launcher::InstalledLayout layout = launcher::installedLayout(self, NORVANE_DATA_FROM_BIN);
    iconFile = launcher::installedIconFile(layout);
    return layout;
}

// Becomes `program` with the launcher's arguments after the program's name.
[[noreturn]] void execProgram(const fs::path& program, int argc, char** argv)
{
    std::vector<char*> arguments{const_cast<char*>(program.c_str())};
    for (int i = 2; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    ::execv(program.c_str(), arguments.data());
    throw launcher::LaunchError("cannot start '" + program.string() + "': " + std::strerror(errno));
}

// The program on the user's own banks keeps them in a folder of its own and has no copy to make:
// it is started as it is, with its arguments.
int startCustom(int argc, char** argv)
{
    app::EditionProfile identity;
    identity.edition = "norvane_custom";
    fs::path iconFile;
    try {
        const launcher::InstalledLayout layout = ownLayout(iconFile);
        execProgram(layout.programs / identity.edition, argc, argv);
    } catch (const launcher::LaunchError& e) {
        reportError(argc, argv, identity, iconFile, "custom: " + std::string(e.what()));
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        std::cout << kUsage;
        return 0;
    }
    if (first == "--version") {
        std::cout << "norvane " << app::kVersionText << "\n";
        return 0;
    }
    if (first == "custom")
        return startCustom(argc, argv);
    const app::EditionProfile* profile = app::findEditionProfile(first);
    if (!profile) {
        std::cerr << "norvane: unknown program '" << first << "': choose quon, vesko, vesko_demo, quon_demo or custom\n";
        return 2;
    }

    fs::path iconFile;
    try {
        const launcher::InstalledLayout layout = ownLayout(iconFile);
        const fs::path program = layout.programs / profile->edition;

        if (!asksOnlyForText(argc, argv)) {
            const launcher::UserCopyRequest request{
                layout.runFolders / profile->edition,
                launcher::userDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) / "norvane" / profile->edition,
                profile->storeFileName};
            const launcher::UserCopyResult copy = launcher::prepareUserCopy(request);
            if (!copy.warning.empty())
                std::cerr << "norvane: " << profile->edition << ": " << copy.warning << "\n";
            if (copy.replacementPostponed)
                std::cerr << "norvane: " << profile->edition << ": " << launcher::postponedNotice() << "\n";
            if (copy.action == launcher::UserCopyAction::Replaced) {
                const std::string notice = launcher::replacedNotice(copy.backup, copy.historyCarried);
                std::cerr << "norvane: " << profile->edition << ": " << notice << "\n";
                showOnScreen(argc, argv, *profile, iconFile, QMessageBox::Information, notice);
            }
            if (::chdir(request.userFolder.c_str()) != 0)
                throw launcher::LaunchError("cannot enter '" + request.userFolder.string() + "': " + std::strerror(errno));
        }

        execProgram(program, argc, argv);
    } catch (const launcher::LaunchError& e) {
        reportError(argc, argv, *profile, iconFile, profile->edition + ": " + e.what());
        return 1;
    } catch (const fs::filesystem_error& e) {
        reportError(argc, argv, *profile, iconFile, profile->edition + ": " + e.what());
        return 1;
    }
}
