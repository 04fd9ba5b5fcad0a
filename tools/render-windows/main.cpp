// Renders every window of every edition to a PNG file, under the offscreen platform and from
// a small sample store, so that layouts can be looked at without a display.
//
//   render-windows [output folder]        (default: window-pictures)
//
// Pictures land in <folder>/<edition>/<window>.png; the main window also comes with each of its
// menus dropped down (Form1-mnuExam.png ...). Windows are shown in the order the program
// registers them, as if an exam on bank 1 were being launched by "Sample Candidate". Then the
// notice and the exam window again under a timing other than the standard one (time and a half,
// hidden clock), the exam in its last minute: Dialog-timing.png, Form211-timing.png.
#include "app/AppContext.h"
#include "custom/CustomProfile.h"
#include "custom/CustomWindows.h"
#include "custom/ImportPreview.h"
#include "custom/InstallBank.h"
#include "custom/Shelf.h"
#include "exam/Form211.h"
#include "programs/AllWindows.h"
#include "study/timing/CandidateTiming.h"
#include "ui/WindowNames.h"
#include "tools/render-windows/SampleExhibit.h"
#include "tools/render-windows/SampleHistory.h"
#include "tools/render-windows/SampleStore.h"
#include "tools/render-windows/WindowPicture.h"
#include "ui/Fonts.h"
#include "ui/testing/ScriptedServices.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using namespace norvane;

bool save(const QImage& picture, const std::filesystem::path& file)
{
    if (picture.save(QString::fromStdString(file.string())))
        return true;
    std::fprintf(stderr, "render-windows: cannot write %s\n", file.c_str());
    return false;
}

int renderTiming(app::AppContext& context, const std::filesystem::path& out)
{
    study::timing::TimingSettings timing;
    timing.limit = study::timing::LimitChoice::TimeAndAHalf;
    timing.clock = study::timing::ClockMode::Hidden;
    if (!study::timing::saveTimingSettings(context, timing))
        return 1;
    int failures = 0;
    for (const char* name : {ui::kNotice, ui::kExamWindow}) {
        context.windows.release(name);
        context.windows.show(name);
        if (std::string(name) == ui::kExamWindow)
            context.windows.instanceAs<exam::Form211>(name).timing().afterTick(59);
        QApplication::processEvents();
        if (!save(tools::pictureOfWindow(context.windows.instance(name).form()), out / (std::string(name) + "-timing.png")))
            ++failures;
    }
    return failures;
}

// Every registered window, shown in the order of registration, with the menus of those that
// have them dropped down.
int renderAll(app::AppContext& context, const std::filesystem::path& folder)
{
    int failures = 0;
    for (const std::string& name : context.windows.names()) {
        context.windows.show(name);
        QApplication::processEvents();
        ui::Window& window = context.windows.instance(name);
        if (!window.isLoaded()) {
            std::fprintf(stderr, "render-windows: %s: %s did not stay loaded\n", folder.filename().c_str(),
                         name.c_str());
            ++failures;
            continue;
        }
        ui::FormWidget& form = window.form();
        if (name == ui::kHistory) {
            // Its charts are drawn right after its first paint.
            form.grab();
            window.fireTimerTicks();
        }
        if (!save(tools::pictureOfWindow(form), folder / (name + ".png")))
            ++failures;
        if (form.menuWidget()) {
            for (QAction* title : form.menuBar()->actions())
                if (QMenu* menu = title->menu())
                    if (!save(tools::pictureWithMenu(form, *menu),
                              folder / (name + "-" + menu->objectName().toStdString() + ".png")))
                        ++failures;
        }
    }
    return failures;
}

// The program on the user's own banks, with a small GIFT bank imported: its own windows (the
// import shown with that file's preview) and every other window on the bank.
int renderCustom(const std::filesystem::path& out)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("norvane-render-custom-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(out / custom::kProgramName);
    const std::filesystem::path gift = folder / "Sample Questions.gift";
    std::ofstream(gift) << tools::sampleGiftBank();
    int failures = 0;
    {
        custom::Shelf shelf(folder);
        try {
            const custom::ImportPreview preview = custom::previewImport(gift);
            custom::BankSettings settings = custom::defaultSettings(
                preview.bank.name, static_cast<int>(preview.bank.questions.size()), preview.bank.categories);
            settings.sourceFile = gift;
            custom::installBank(preview, settings, folder);
        } catch (const custom::CustomBankError& failure) {
            std::fprintf(stderr, "render-windows: %s\n", failure.what());
            return 1;
        }
        shelf.reload();
        ui::testing::ScriptedServices services;
        app::AppContext context(shelf.profile, folder, services.services(), [] {});
        context.windows.setManualTimers(true);
        programs::registerAllWindows(context, false);
        custom::registerCustomWindows(context, shelf);
        shelf.activate(context, shelf.banks().front().folder);
        context.run.examCode = 1;
        context.run.candidateName = "Sample Candidate";
        context.run.exhibitPath = tools::writeSampleExhibit(folder);
        custom::openForImport(context, gift);
        failures += renderAll(context, out / custom::kProgramName);
        for (const auto& call : services.messages.calls)
            std::fprintf(stderr, "render-windows: custom: message box: %s\n", call.text.c_str());
    }
    std::filesystem::remove_all(folder);
    return failures;
}

int renderEdition(const app::EditionProfile& profile, const std::filesystem::path& out)
{
    const std::filesystem::path storeFolder =
        std::filesystem::temp_directory_path() / ("norvane-render-" + profile.edition + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(storeFolder);
    std::filesystem::create_directories(out / profile.edition);
    tools::writeSampleStore(profile, storeFolder);
    tools::writeSampleHistory(profile, storeFolder);

    int failures = 0;
    {
        ui::testing::ScriptedServices services;
        app::AppContext context(profile, storeFolder, services.services(), [] {});
        context.windows.setManualTimers(true);
        programs::registerAllWindows(context);
        context.run.examCode = 1;
        context.run.candidateName = "Sample Candidate";
        context.run.exhibitPath = tools::writeSampleExhibit(storeFolder);

        failures += renderAll(context, out / profile.edition);
        failures += renderTiming(context, out / profile.edition);
        for (const auto& call : services.messages.calls)
            std::fprintf(stderr, "render-windows: %s: message box: %s\n", profile.edition.c_str(), call.text.c_str());
    }
    std::filesystem::remove_all(storeFolder);
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::printf("usage: render-windows [OUTPUT FOLDER]\n"
                    "Renders every window of every edition to OUTPUT FOLDER/<edition>/<window>.png"
                    " (default folder: window-pictures).\n");
        return 0;
    }
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: render-windows [OUTPUT FOLDER]\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    ui::installFonts();

    const std::filesystem::path out = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path("window-pictures");
    int failures = 0;
    for (const app::EditionProfile* profile : app::allEditionProfiles())
        failures += renderEdition(*profile, out);
    failures += renderCustom(out);
    std::printf("render-windows: pictures in %s\n", std::filesystem::absolute(out).c_str());
    return failures == 0 ? 0 : 1;
}
