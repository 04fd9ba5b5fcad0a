// The program on the user's own banks: the same windows as the four editions, on a profile made
// from the chosen bank's settings, in the user's own folder of banks.
#include "app/AppContext.h"
#include "app/SessionEnd.h"
#include "app/SingleCopy.h"
#include "app/Startup.h"
#include "custom/CustomProfile.h"
#include "custom/CustomWindows.h"
#include "custom/HandOver.h"
#include "custom/Shelf.h"
#include "history/HistoryFile.h"
#include "programs/AllWindows.h"
#include "programs/CommandLine.h"
#include "programs/Identity.h"
#include "shell/Logo.h"
#include "ui/Fonts.h"
#include "ui/LinuxSystemRegistry.h"
#include "ui/QtServices.h"

#include <QApplication>
#include <QFileDialog>
#include <QIcon>
#include <QTimer>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;

// $XDG_DATA_HOME/norvane/custom, or ~/.local/share/norvane/custom; made private when missing.
std::optional<fs::path> perUserFolder(std::string& why)
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    fs::path base;
    if (xdg && fs::path(xdg).is_absolute())
        base = xdg;
    else if (home && fs::path(home).is_absolute())
        base = fs::path(home) / ".local" / "share";
    else {
        why = "neither XDG_DATA_HOME nor HOME names a folder";
        return std::nullopt;
    }
    const fs::path folder = base / "norvane" / "custom";
    std::error_code error;
    if (fs::create_directories(folder, error))
        ::chmod(folder.c_str(), 0700);
    if (error) {
        why = folder.string() + ": " + error.message();
        return std::nullopt;
    }
    // The folder of every program's copy is private, as the launcher keeps it, whichever
    // program made it first.
    ::chmod(folder.parent_path().c_str(), 0700);
    return folder;
}

const char* kAlreadyRunning = "Norvane is already running with your own question banks.";

const char* kFileFilter = "Question banks (*.gift *.txt *.xml *.zip *.csv);;All files (*)";

} // namespace

int main(int argc, char** argv)
{
    using namespace norvane;
    std::string file;
    if (const auto answer = programs::customCommandLineAnswer(argc, argv, file)) {
        std::fputs(answer->text.c_str(), answer->isError ? stderr : stdout);
        return answer->exitCode;
    }
    // Relative to where it was started, before anything else is read.
    if (!file.empty())
        file = fs::absolute(file).string();
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    app::EditionProfile identity;
    identity.edition = custom::kProgramName;
    programs::setProgramIdentity(identity);
    QApplication::setWindowIcon(QIcon(shell::drawLogo(128)));
    ui::installFonts();

    ui::QtMessageService messages(app::kApplicationTitle);
    std::string why;
    const std::optional<fs::path> folder = perUserFolder(why);
    if (!folder) {
        messages.show("Norvane cannot keep your question banks: " + why + ".", ui::MessageButtons::Ok,
                      ui::MessageIcon::Warning);
        return 1;
    }
    ui::QtInputService input;
    ui::PrinterPrintService printer;
    ui::DesktopBrowserService browser;
    ui::FilePictureService pictures;
    ui::ProcessProgramStarter programs;
    ui::LinuxSystemRegistry registry;

    custom::Shelf shelf(*folder);
    app::AppContext context(shelf.profile, *folder,
                            ui::Services{messages, input, printer, browser, pictures, programs, registry},
                            [] { QCoreApplication::exit(0); });
    // One copy on the folder of banks: a second hands its file to the running one, or says
    // that one runs, and ends before it touches a bank.
    const app::SingleCopyLock lock(context.workDir, custom::kBanksFolder);
    const fs::path handOverSocket = context.workDir / custom::kHandOverSocket;
    if (lock.anotherCopyRuns() && !file.empty() && custom::handOver(handOverSocket, file))
        return 0;
    if (lock.anotherCopyRuns()) {
        // No one bank file is this program's: the shipped programs' message would name a
        // placeholder.
        messages.show(kAlreadyRunning, ui::MessageButtons::Ok, ui::MessageIcon::None);
        return 0;
    }
    shelf.chooseFile = [] () -> std::optional<fs::path> {
        const QString chosen = QFileDialog::getOpenFileName(nullptr, QStringLiteral("Open Question Bank"), QString(),
                                                            QString::fromLatin1(kFileFilter));
        if (chosen.isEmpty())
            return std::nullopt;
        return fs::path(chosen.toStdString());
    };
    programs::registerAllWindows(context, false);
    custom::registerCustomWindows(context, shelf);
    const app::SessionEnd sessionEnd(context, [](const std::string& line) {
        std::fprintf(stderr, "%s: %s\n", custom::kProgramName, line.c_str());
    });
    app::Main(context);
    // Files opened while this copy runs come to it (only with the lock: the socket is this
    // copy's alone then).
    std::optional<custom::HandOverListener> listener;
    if (lock.held())
        listener.emplace(handOverSocket, [&context](const fs::path& handed) {
            context.windows.runHandler([&] { custom::openForImport(context, handed); });
        });
    if (!file.empty())
        QTimer::singleShot(0, [&context, file] { context.windows.runHandler([&] { custom::openForImport(context, file); }); });
    const int status = QApplication::exec();
    try {
        history::HistoryFile(context.workDir).fold();
    } catch (const history::HistoryError&) {
        // The log stays beside the file; the next reader folds it.
    }
    return status;
}
