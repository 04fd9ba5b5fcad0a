// norvane <program> [arguments]
// Starts an installed program (quon, vesko, vesko_demo, quon_demo) in the user's own copy of its
// run folder, $XDG_DATA_HOME/norvane/<program>: the program opens its store in its working
// folder, and the installed one is read-only and shared.
#include "app/EditionProfile.h"
#include "launcher/LaunchPaths.h"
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
    "PROGRAM is quon, vesko, vesko_demo or quon_demo.\n"
    "\n"
    "The copy lives in $XDG_DATA_HOME/norvane/PROGRAM (by default ~/.local/share/norvane/PROGRAM)\n"
    "and is made at the first start. When a newer install brings newer question banks, the copy\n"
    "is replaced and the old one kept beside it as PROGRAM.backup; nothing else replaces it.\n";

// Errors also go on screen when a desktop started us: its menu shows no terminal.
void reportError(int argc, char** argv, const std::string& message)
{
    std::cerr << "norvane: " << message << "\n";
    const bool desktop = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
    if (!desktop)
        return;
    QApplication application(argc, argv);
    QMessageBox::critical(nullptr, QString::fromLatin1(app::kApplicationTitle),
                          QStringLiteral("The program cannot start: %1").arg(QString::fromStdString(message)));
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
        std::cout << "norvane " << app::kVersionMajor << "." << app::kVersionMinor << "." << app::kVersionRevision
                  << "\n";
        return 0;
    }
    const app::EditionProfile* profile = app::findEditionProfile(first);
    if (!profile) {
        std::cerr << "norvane: unknown program '" << first << "': choose quon, vesko, vesko_demo or quon_demo\n";
        return 2;
    }

    try {
        std::error_code ec;
        const fs::path self = fs::read_symlink("/proc/self/exe", ec);
        if (ec)
            throw launcher::LaunchError("cannot tell where the launcher is installed: " + ec.message());
        const launcher::InstalledLayout layout = launcher::installedLayout(self, NORVANE_DATA_FROM_BIN);
        const fs::path program = layout.programs / profile->edition;

        if (!asksOnlyForText(argc, argv)) {
            const launcher::UserCopyRequest request{
                layout.runFolders / profile->edition,
                launcher::userDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) / "norvane" / profile->edition,
                profile->storeFileName};
            const launcher::UserCopyResult copy = launcher::prepareUserCopy(request);
            if (!copy.warning.empty())
                std::cerr << "norvane: " << profile->edition << ": " << copy.warning << "\n";
            if (copy.action == launcher::UserCopyAction::Replaced)
                std::cerr << "norvane: " << profile->edition << ": newer question banks installed; your previous copy is"
                          << " kept as '" << copy.backup.string() << "'\n";
            if (::chdir(request.userFolder.c_str()) != 0)
                throw launcher::LaunchError("cannot enter '" + request.userFolder.string() + "': " + std::strerror(errno));
        }

        std::vector<char*> arguments{const_cast<char*>(program.c_str())};
        for (int i = 2; i < argc; ++i)
            arguments.push_back(argv[i]);
        arguments.push_back(nullptr);
        ::execv(program.c_str(), arguments.data());
        throw launcher::LaunchError("cannot start '" + program.string() + "': " + std::strerror(errno));
    } catch (const launcher::LaunchError& e) {
        reportError(argc, argv, profile->edition + ": " + e.what());
        return 1;
    } catch (const fs::filesystem_error& e) {
        reportError(argc, argv, profile->edition + ": " + e.what());
        return 1;
    }
}
