// One program of the four editions: which one is decided by the profile selection it links.
#include "app/AppContext.h"
#include "app/EditionProfile.h"
#include "app/SessionEnd.h"
#include "app/SingleCopy.h"
#include "app/Startup.h"
#include "history/HistoryFile.h"
#include "programs/AllWindows.h"
#include "programs/CommandLine.h"
#include "programs/Identity.h"
#include "shell/Logo.h"
#include "ui/Fonts.h"
#include "ui/LinuxSystemRegistry.h"
#include "ui/QtServices.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    using namespace norvane;
    if (const auto answer = programs::commandLineAnswer(argc, argv, app::editionProfile())) {
        std::fputs(answer->text.c_str(), answer->isError ? stderr : stdout);
        return answer->exitCode;
    }
    QApplication application(argc, argv);
    // The program ends through Exit (or its last window), never because a window closed.
    application.setQuitOnLastWindowClosed(false);
    programs::setProgramIdentity(app::editionProfile());
    QApplication::setWindowIcon(QIcon(shell::drawLogo(128)));
    ui::installFonts();

    ui::QtMessageService messages(app::kApplicationTitle);
    ui::QtInputService input;
    ui::PrinterPrintService printer;
    ui::DesktopBrowserService browser;
    ui::FilePictureService pictures;
    ui::ProcessProgramStarter programs;
    ui::LinuxSystemRegistry registry;

    // The store file is looked up by its bare name in the working directory, so the program keeps
    // the folder it started in even when that folder is renamed or another takes its name.
    app::AppContext context(app::editionProfile(), std::filesystem::path(),
                            ui::Services{messages, input, printer, browser, pictures, programs, registry},
                            [] { QCoreApplication::exit(0); });
    // A second copy on the same store says so and ends before anything touches the store.
    const app::SingleCopyLock lock(context.workDir, context.profile.storeFileName);
    if (!app::mayStart(context, lock))
        return 0;
    programs::registerAllWindows(context);
    // Logout, shutdown and a hang-up end the program as Exit would: the marks on show are saved
    // and the store and the history are closed below, as after any end.
    const app::SessionEnd sessionEnd(context, [&context](const std::string& line) {
        std::fprintf(stderr, "%s: %s\n", context.profile.edition.c_str(), line.c_str());
    });
    app::Main(context);
    const int status = QApplication::exec();
    // The score history's log goes back into its file, so the file alone holds every attempt.
    try {
        history::HistoryFile(context.workDir).fold();
    } catch (const history::HistoryError&) {
        // The log stays beside the file; the next reader folds it.
    }
    return status;
}
