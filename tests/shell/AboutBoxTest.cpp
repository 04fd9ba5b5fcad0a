// The About box: its texts at every load, OK with Enter and Esc, and System Info over a
// scripted registry.
#include "shell/SystemInfo.h"
#include "shell/frmAbout.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/TempDir.h"
#include "ui/Line.h"
#include "ui/PictureBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

namespace norvane::testing {
namespace {

// The first key StartSysInfo opens. When its PATH value is found, that value is the program
// started, and no other key is opened.
constexpr const char* kToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
// The fallback key, opened only when the first lookup yields nothing. Its MSINFO value names a
// folder, and a tool starts only if that folder holds MSINFO32.EXE.
constexpr const char* kLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

// Each test gets a harness on the demo profile and starts from the main window, Form1, because the
// About box is reached from its menu.
class AboutBox : public ::testing::Test {
protected:
    AboutBox() : program(app::veskoDemoProfile()) { program.context.windows.show("Form1"); }

    // The About box's entry in the menu. Triggering the action runs the same handler as choosing
    // it with the mouse.
    void chooseAbout() { program.menuEntry("mnuHelpsubCertification")->trigger(); }
    // Finds a label on frmAbout by control name and returns its current text.
    QString label(const char* name) { return program.control<QLabel>("frmAbout", name)->text(); }
    // The harness's scripted registry. It supplies the values and records every open and close,
    // with the access asked for, so the tests can check them.
    ui::testing::ScriptedRegistry& registry() { return program.services.registry; }

    ShellHarness program;
};

TEST_F(AboutBox, LoadsItsTextsPictureAndSeparator)
{
    chooseAbout();
    ASSERT_TRUE(program.visible("frmAbout"));
    EXPECT_TRUE(program.visible("Form1"));
    ui::Window& about = program.window("frmAbout");
    EXPECT_EQ(about.caption(), "About Norvane");
    EXPECT_EQ(label("lblTitle"), QStringLiteral("Norvane"));
    EXPECT_EQ(label("lblVersion"), QStringLiteral("Version 2.6.0"));
    // The description comes from the profile, so the expected text is read from a fresh profile
    // instead of being written out here.
    EXPECT_EQ(label("lblDescription").toStdString(), app::veskoDemoProfile().aboutDescription);
    EXPECT_EQ(label("lblDisclaimer").toStdString(), shell::kAboutDisclaimer);
    EXPECT_TRUE(about.control<ui::PictureBox>(QStringLiteral("Picture1"))->hasPicture());
    // An empty accessible name would leave assistive tools nothing to announce for the picture.
    EXPECT_FALSE(about.control<ui::PictureBox>(QStringLiteral("Picture1"))->accessibleName().isEmpty());
    // The two separators are told apart by their control-array names: index 1 is one pixel wide
    // and index 0 is two.
    EXPECT_EQ(about.control<ui::Line>(QStringLiteral("Line1(1)"))->lineWidth(), 1);
    EXPECT_EQ(about.control<ui::Line>(QStringLiteral("Line1(0)"))->lineWidth(), 2);
    // The ampersand makes S the mnemonic. SystemInfoStartsTheToolTheRegistryNames relies on it
    // when it presses Alt+S.
    EXPECT_EQ(about.control<QPushButton>(QStringLiteral("cmdSysInfo"))->text(), QStringLiteral("&System Info..."));
    // As the default button, OK is what Return activates in the next test.
    EXPECT_TRUE(about.control<QPushButton>(QStringLiteral("cmdOK"))->isDefault());
}

TEST_F(AboutBox, OkEnterAndEscCloseItAndTheNextChoiceLoadsItAfresh)
{
    // Return reaches OK as the default button, and Escape cancels. Each pass opens the box again
    // after the previous pass closed it.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        chooseAbout();
        QLabel* title = program.control<QLabel>("frmAbout", "lblTitle");
        // The title is altered so that a later load showing the original text proves the form was
        // built again and not reused.
        title->setText(QStringLiteral("changed"));
        QTest::keyClick(&program.window("frmAbout").form(), key);
        // Closing must unload the form, not just hide it. Streaming the key names which key
        // failed.
        EXPECT_FALSE(program.loaded("frmAbout")) << key;
        // Pending deferred deletes are processed so the closed form is gone before the box is
        // chosen again.
        flushDeferredDeletes();
    }
    chooseAbout();
    program.control<QPushButton>("frmAbout", "cmdOK")->click();
    EXPECT_FALSE(program.loaded("frmAbout"));
    flushDeferredDeletes();
    chooseAbout();
    // The title was set to "changed" on an earlier load, so seeing the original here shows that
    // the load was fresh.
    EXPECT_EQ(label("lblTitle"), QStringLiteral("Norvane"));
    EXPECT_EQ(program.window("frmAbout").caption(), "About Norvane");
    EXPECT_TRUE(program.visible("Form1"));
}

TEST_F(AboutBox, SystemInfoStartsTheToolTheRegistryNames)
{
    // Only the first key has PATH, so the tool starts from the first lookup and exactly one key is
    // opened.
    registry().keys[kToolKey]["PATH"] = ui::testing::ScriptedRegistry::text("/usr/bin/hardinfo");
    chooseAbout();
    // The About box must be the active window for the Alt+S mnemonic to reach its button.
    QApplication::setActiveWindow(&program.window("frmAbout").form());
    QTest::keyClick(&program.window("frmAbout").form(), Qt::Key_S, Qt::AltModifier);
    // The start is not awaited inline after the key press. The test polls for up to 2000 ms for
    // the first recorded start.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !program.services.programs.calls.empty(); }, 2000));
    ASSERT_EQ(program.services.programs.calls.size(), 1u);
    EXPECT_EQ(program.services.programs.calls.front().program, "/usr/bin/hardinfo");
    EXPECT_TRUE(program.services.messages.calls.empty());
    // Keys are opened for reading only, and every key opened is closed.
    ASSERT_EQ(registry().opens.size(), 1u);
    EXPECT_EQ(registry().opens.front().access, ui::kRegistryReadAccess);
    EXPECT_EQ(registry().closes.size(), 1u);
}

// Each case: the registry as set up, whether a tool starts, and which keys were tried.
struct SysInfoCase {
    const char* name;
    // Fills this case's registry. The folder argument is the temp folder, which holds MSINFO32.EXE
    // and an empty subfolder.
    std::function<void(ui::testing::ScriptedRegistry&, const std::filesystem::path& folder)> setUp;
    std::string started; // empty: the message instead; "<folder>" stands for the temp folder
    // How many key opens StartSysInfo makes. It is 1 when the first key settles the outcome and 2
    // when the search falls back to the location key.
    int keysTried;
    // Makes the scripted program start report failure. The unavailable message must still appear,
    // after exactly one recorded start attempt.
    bool startFails = false;
};

TEST_F(AboutBox, SystemInfoWithEachRegistryCase)
{
    using R = ui::testing::ScriptedRegistry;
    const std::vector<SysInfoCase> cases = {
        {"both lookups fail", [](R&, const auto&) {}, "", 2},
        {"the tool key cannot be opened, the location key is missing",
         [](R& r, const auto&) {
             r.keys[kToolKey]["PATH"] = R::text("/usr/bin/hardinfo");
             // The value exists, but the key refuses to open. The search falls through to the
             // location key, which is absent, so the message appears.
             r.unopenable.push_back(kToolKey);
         },
         "", 2},
        {"a PATH value of size 0 ends the search at once",
         [](R& r, const auto& folder) {
             // A string value with no bytes makes GetKeyValue throw. The search stops there, so
             // the location key is never opened, even though it names a folder that has the file.
             r.keys[kToolKey]["PATH"] = R::Value{ui::kRegistryString, {}};
             r.keys[kLocationKey]["MSINFO"] = R::text(folder.string());
         },
         "", 1},
        {"the tool key lacks PATH; the second lookup names a folder without the file",
         [](R& r, const auto& folder) {
             r.keys[kToolKey]["OTHER"] = R::text("x");
             // Points at the empty subfolder. The file check fails after both keys, and the
             // message appears.
             r.keys[kLocationKey]["MSINFO"] = R::text((folder / "empty").string());
         },
         "", 2},
        {"the second lookup names a folder with the file",
         [](R& r, const auto& folder) { r.keys[kLocationKey]["MSINFO"] = R::text(folder.string()); },
         "<folder>/MSINFO32.EXE", 2},
        {"a PATH that is a 32-bit number is started as its digits",
         [](R& r, const auto&) { r.keys[kToolKey]["PATH"] = R::Value{ui::kRegistryNumber, {0x39, 0x30, 0, 0}}; },
         "12345", 1},
        {"the tool cannot be started", [](R& r, const auto&) { r.keys[kToolKey]["PATH"] = R::text("/nowhere/tool"); },
         "", 1, true},
    };
    for (const SysInfoCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh temp folder with an empty subfolder and a MSINFO32.EXE file, so
        // no case sees another case's files.
        TempDir folder;
        std::filesystem::create_directories(folder.path() / "empty");
        std::ofstream(folder.path() / "MSINFO32.EXE") << "tool";
        // Separate scripted services per case, so the counts of opens, closes, starts and messages
        // begin at zero.
        ui::testing::ScriptedServices services;
        services.programs.succeed = !c.startFails;
        c.setUp(services.registry, folder.path());

        // Called directly, without the About box, so only the registry and the two services take
        // part.
        shell::StartSysInfo(services.registry, services.programs, services.messages);

        EXPECT_EQ(services.registry.opens.size(), static_cast<std::size_t>(c.keysTried));
        for (const auto& open : services.registry.opens)
            EXPECT_EQ(open.access, ui::kRegistryReadAccess);
        // Counts the opens that should have succeeded: the key is scripted and is not marked
        // unopenable. Each such key must be closed once, and a failed open must not be closed.
        std::size_t opened = 0;
        for (const auto& open : services.registry.opens)
            opened += services.registry.keys.contains(open.keyName) &&
                      std::find(services.registry.unopenable.begin(), services.registry.unopenable.end(),
                                open.keyName) == services.registry.unopenable.end();
        EXPECT_EQ(services.registry.closes.size(), opened);
        // A failed start counts as no tool. The message still appears, but the programs service
        // records the one attempt.
        if (c.started.empty() || c.startFails) {
            ASSERT_EQ(services.messages.calls.size(), 1u);
            EXPECT_EQ(services.messages.calls.front().text, "System Information Is Unavailable At This Time");
            EXPECT_EQ(services.messages.calls.front().buttons, ui::MessageButtons::Ok);
            EXPECT_EQ(services.programs.calls.size(), c.startFails ? 1u : 0u);
        } else {
            std::string expected = c.started;
            // The placeholder is replaced by this case's real temp path, which differs on every
            // run.
            if (expected.rfind("<folder>", 0) == 0)
                expected = (folder.path() / "MSINFO32.EXE").string();
            ASSERT_EQ(services.programs.calls.size(), 1u);
            EXPECT_EQ(services.programs.calls.front().program, expected);
            EXPECT_TRUE(services.messages.calls.empty());
        }
    }
}

TEST_F(AboutBox, SystemInfoUnavailableLeavesTheAboutBoxOpen)
{
    // The default harness registry holds no values, so both lookups fail.
    chooseAbout();
    program.control<QPushButton>("frmAbout", "cmdSysInfo")->click();
    ASSERT_EQ(program.services.messages.calls.size(), 1u);
    EXPECT_EQ(program.services.messages.calls.front().text, shell::kSystemInfoUnavailable);
    // After the message, the About box stays shown.
    EXPECT_TRUE(program.visible("frmAbout"));
}

TEST(GetKeyValue, ReadsStringsNumbersAndLeavesOtherTypesAlone)
{
    using R = ui::testing::ScriptedRegistry;
    ui::testing::ScriptedRegistry registry;
    registry.keys["K"]["text"] = R::text("C:\\Tools");
    // No terminating zero, yet the value is read as the two characters "ab".
    registry.keys["K"]["unterminated"] = R::Value{ui::kRegistryString, {'a', 'b'}};
    registry.keys["K"]["number"] = R::Value{ui::kRegistryNumber, {0x01, 0x00, 0x01, 0x00}};
    // A type that is neither string nor number. The lookup reports found but leaves the output
    // text unchanged, as the "as given" expectation shows.
    registry.keys["K"]["binary"] = R::Value{3, {0x01, 0x02}};
    registry.keys["K"]["empty"] = R::Value{ui::kRegistryString, {}};
    struct Case {
        const char* key;
        const char* value;
        bool found;
        std::string text;
    };
    for (const Case& c : {Case{"K", "text", true, "C:\\Tools"}, Case{"K", "unterminated", true, "ab"},
                          Case{"K", "number", true, "65537"}, Case{"K", "binary", true, "as given"},
                          Case{"K", "missing", false, ""}, Case{"Nope", "text", false, ""}}) {
        // Seeded with "as given" so the test can tell a call that leaves the text alone from one
        // that sets or clears it.
        std::string text = "as given";
        EXPECT_EQ(shell::GetKeyValue(registry, ui::RegistryRoot::LocalMachine, c.key, c.value, text), c.found)
            << c.value;
        EXPECT_EQ(text, c.text) << c.value;
    }
    std::string text;
    EXPECT_THROW(shell::GetKeyValue(registry, ui::RegistryRoot::LocalMachine, "K", "empty", text), std::runtime_error);
    // K opens for text, unterminated, number, binary, missing and empty, which makes six closes.
    // The missing value still opens its key, while Nope never opens.
    EXPECT_EQ(registry.closes.size(), 6u); // every key that opened, the empty value's too
}

} // namespace
} // namespace norvane::testing
