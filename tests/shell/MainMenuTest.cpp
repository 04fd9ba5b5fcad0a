// The main window's menus in every edition: order, captions with their access keys, and
// which entries can be chosen.
#include "app/Startup.h"
#include "tests/shell/ShellHarness.h"

#include <QMenuBar>
#include <gtest/gtest.h>

#include <set>

namespace norvane::testing {
namespace {

// One expected menu action: its object name, its caption with '&' before the access-key letter,
// and whether it is enabled.
struct Entry {
    const char* name;
    const char* caption;
    bool enabled;
};

// profile is a function the tests call to get the edition that ShellHarness needs. exam and review
// list the entries of those two menus in order.
struct EditionMenus {
    const app::EditionProfile& (*profile)();
    std::vector<Entry> exam;   // the Exam menu, Exit included
    std::vector<Entry> review;
};

// The Help menu is the same in every edition, so one list serves all four.
const std::vector<Entry> kHelp = {
    {"mnuHelpsubNavigate", "&Navigation", true},
    {"mnuHelpSubCer", "&Certification", true},
    {"mnuhelpsubmnureadme", "&Read Me", true},
    {"mnuhelpsubmnuorder", "&Ordering", true},
    {"mnuHelpsubCertification", "&About ", true},
};

// Three-bank editions enable every review entry, and each entry has its own access-key letter.
const std::vector<Entry> kThreeBankReview = {
    {"menuFileSubExam1", "Re&view Exam #1", true},
    {"menuFileSubExam2", "Rev&iew Exam #2", true},
    {"menuFileSubExam3", "Revi&ew Exam #3", true},
    {"mnuReviewHistory", "Score &History...", true},
};

// Single-bank editions mark bank 1 as Demo and grey out banks 2 and 3.
const std::vector<Entry> kSingleBankReview = {
    {"menuFileSubExam1", "&Review Exam #1 Demo", true},
    {"menuFileSubExam2", "Rev&iew Exam #2", false},
    {"menuFileSubExam3", "Revi&ew Exam #3", false},
    {"mnuReviewHistory", "Score &History...", true},
};

// One row per edition, each giving the exact captions and enabled states of its Exam menu.
const EditionMenus kEditions[] = {
    {app::quonProfile,
     {{"mnuExamsub1", "Tarvik Operating Systems E&xam #1", true},
      {"mnuExamsub2", "Tarvik Operating Systems E&xam #2", true},
      {"mnuExamsub3", "Tarvik Operating Systems Ex&am #3", true},
      {"mnuFileSubExit", "&Exit", true}},
     kThreeBankReview},
    {app::veskoProfile,
     {{"mnuExamsub1", "Tarvik Core Hardware E&xam #1", true},
      {"mnuExamsub2", "Tarvik Core Hardware E&xam #2", true},
      {"mnuExamsub3", "Tarvik Core Hardware Ex&am #3", true},
      {"mnuFileSubExit", "&Exit", true}},
     kThreeBankReview},
    {app::veskoDemoProfile,
     {{"mnuExamsub1", "Tarvik Core Hardware &Exam #1 Demo", true},
      {"mnuExamsub2", "Tarvik Core Hardware E&xam #2", false},
      {"mnuExamsub3", "Tarvik Core Hardware Ex&am #3", false},
      {"mnuFileSubExit", "&Exit", true}},
     kSingleBankReview},
    {app::quonDemoProfile,
     {{"mnuExamsub1", "Tarvik Operating Systems &Exam #1 Demo", true},
      {"mnuExamsub2", "Tarvik Operating Systems  E&xam #2", false},
      {"mnuExamsub3", "Tarvik Operating Systems Ex&am #3", false},
      {"mnuFileSubExit", "&Exit", true}},
     kSingleBankReview},
};

// The count is checked first. Because ASSERT returns only from this void helper, a wrong count
// skips the entry checks for this menu, while the caller goes on to the next menu. Entries are
// compared by position, so order matters.
void expectMenu(const QMenu* menu, const std::vector<Entry>& expected, const std::string& edition)
{
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size())) << edition;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Each failure in the loop is tagged with the edition and the entry's name.
        SCOPED_TRACE(edition + " " + expected[i].name);
        EXPECT_EQ(actions[static_cast<qsizetype>(i)]->objectName().toStdString(), expected[i].name);
        EXPECT_EQ(actions[static_cast<qsizetype>(i)]->text().toStdString(), expected[i].caption);
        EXPECT_EQ(actions[static_cast<qsizetype>(i)]->isEnabled(), expected[i].enabled);
    }
}

// For each edition this checks the window title, the four top-level menus by caption and object
// name, and then every entry of each menu.
TEST(MainMenu, EveryEditionHasItsCaptionsAndEnabledEntriesInOrder)
{
    for (const EditionMenus& edition : kEditions) {
        ShellHarness program(edition.profile());
        program.context.windows.show("Form1");
        ui::FormWidget& form = program.window("Form1").form();
        // The edition's name is used only to label failure messages.
        const std::string name = edition.profile().edition;

        EXPECT_EQ(form.windowTitle(), QStringLiteral("Norvane")) << name;
        const QList<QAction*> bar = form.menuBar()->actions();
        // The Study menu stands between Review and Help.
        ASSERT_EQ(bar.size(), 4) << name;
        EXPECT_EQ(bar[0]->text(), QStringLiteral("&Exam"));
        EXPECT_EQ(bar[1]->text(), QStringLiteral("&Review"));
        EXPECT_EQ(bar[2]->text(), QStringLiteral("&Study"));
        EXPECT_EQ(bar[3]->text(), QStringLiteral("&Help"));
        EXPECT_EQ(bar[0]->objectName(), QStringLiteral("mnuExam"));
        EXPECT_EQ(bar[1]->objectName(), QStringLiteral("mnuFile"));
        EXPECT_EQ(bar[2]->objectName(), QStringLiteral("mnuStudy"));
        EXPECT_EQ(bar[3]->objectName(), QStringLiteral("mnuhelp"));

        expectMenu(bar[0]->menu(), edition.exam, name);
        expectMenu(bar[1]->menu(), edition.review, name);
        // The Study menu's two entries are the same in every edition, so they are listed inline.
        expectMenu(bar[2]->menu(), {{"mnuStudyPractice", "&Practice...", true}, {"mnuStudyTiming", "&Timing...", true}}, name);
        expectMenu(bar[3]->menu(), kHelp, name);
    }
}

// The Exam menu's captions share their keys as the editions always had them; the Review menu,
// which grew an entry, must not.
TEST(MainMenu, TheReviewMenuHasDistinctAccessKeys)
{
    // For each edition, the letter after the first '&' of every Review entry is lowercased and
    // inserted into a set. A failed insert means two entries share a key: "Re&view" gives v,
    // "Rev&iew" i, "Revi&ew" e, and "Score &History..." h.
    for (const EditionMenus& edition : kEditions) {
        ShellHarness program(edition.profile());
        program.context.windows.show("Form1");
        {
            // Index 1 is the Review menu, as the menu-order test fixes.
            QAction* title = program.window("Form1").form().menuBar()->actions()[1];
            std::set<QChar> keys;
            for (QAction* entry : title->menu()->actions()) {
                // An entry without '&' fails the ASSERT and ends the test.
                const qsizetype at = entry->text().indexOf(QLatin1Char('&'));
                ASSERT_GE(at, 0) << entry->text().toStdString();
                EXPECT_TRUE(keys.insert(entry->text().at(at + 1).toLower()).second)
                    << edition.profile().edition << ": " << entry->text().toStdString();
            }
        }
    }
}

// Practice shows the registered "frmPractice" beside the main window and leaves examCode at 0, so
// it starts no run.
TEST(MainMenu, PracticeOpensThePracticeDialogAndKeepsTheMainWindow)
{
    ShellHarness program(app::quonProfile());
    program.addStandIn("frmPractice");
    program.context.windows.show("Form1");
    program.menuEntry("mnuStudyPractice")->trigger();
    EXPECT_TRUE(program.visible("frmPractice"));
    EXPECT_TRUE(program.visible("Form1"));
    EXPECT_EQ(program.context.run.examCode, 0);
}

// The same holds for Score History with "frmHistory": the window appears, the main window stays,
// and no run is started.
TEST(MainMenu, ScoreHistoryOpensTheHistoryWindowAndKeepsTheMainWindow)
{
    ShellHarness program(app::quonProfile());
    program.addStandIn("frmHistory");
    program.context.windows.show("Form1");
    program.menuEntry("mnuReviewHistory")->trigger();
    EXPECT_TRUE(program.visible("frmHistory"));
    EXPECT_TRUE(program.visible("Form1"));
    EXPECT_EQ(program.context.run.examCode, 0);
}

// A "Form11" window is registered, so a greyed review entry would have a window to show if it
// acted. Triggering all four greyed entries sets no code, asks no name and loads no screen.
TEST(MainMenu, GreyedEntriesOfTheSingleBankEditionsCannotBeChosen)
{
    ShellHarness program(app::quonDemoProfile());
    program.addStandIn("Form11");
    program.context.windows.show("Form1");
    for (const char* entry : {"mnuExamsub2", "mnuExamsub3", "menuFileSubExam2", "menuFileSubExam3"})
        program.menuEntry(entry)->trigger();
    EXPECT_EQ(program.context.run.examCode, 0);
    EXPECT_TRUE(program.services.input.calls.empty());
    EXPECT_FALSE(program.loaded("frmSplash"));
    EXPECT_TRUE(program.visible("Form1"));
}

// app::Main runs on the harness's context: only Form1 appears, maximised, with no screen, no
// notice and no message.
TEST(MainMenu, StartupShowsTheMaximisedMainWindowOnly)
{
    ShellHarness program(app::veskoProfile());
    app::Main(program.context);
    EXPECT_TRUE(program.visible("Form1"));
    EXPECT_TRUE(program.window("Form1").form().isMaximized());
    EXPECT_FALSE(program.loaded("frmSplash"));
    EXPECT_FALSE(program.loaded("Dialog"));
    EXPECT_EQ(program.context.run.examCode, 0);
    EXPECT_TRUE(program.services.messages.calls.empty());
}

TEST(MainMenu, HelpEntriesShowTheirWindowsOverTheMainWindow)
{
    ShellHarness program(app::quonProfile());
    program.context.windows.show("Form1");
    // Each Help entry is paired with the window it must show.
    const std::pair<const char*, const char*> entries[] = {
        {"mnuHelpsubNavigate", "Form31"}, {"mnuHelpSubCer", "Form32"},     {"mnuhelpsubmnureadme", "Form33"},
        {"mnuhelpsubmnuorder", "Form34"}, {"mnuHelpsubCertification", "frmAbout"},
    };
    for (const auto& [entry, window] : entries) {
        program.menuEntry(entry)->trigger();
        EXPECT_TRUE(program.visible(window)) << entry;
    }
    // After all five windows have been shown, the main window is still on screen.
    EXPECT_TRUE(program.visible("Form1"));
}

} // namespace
} // namespace norvane::testing
