// The Help menu's information screens: what each shows, Return, text typed into the editable
// ones, and the links to the shipped help pages.
#include "shell/HelpPages.h"
#include "shell/InformationTexts.h"
#include "tests/shell/ShellHarness.h"
#include "ui/Hyperlink.h"
#include "ui/TextBox.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

#include <filesystem>

namespace norvane::testing {
namespace {

// One Help screen: the menu entry that opens it, its window and caption, which text box holds its
// text and whether that box is locked, the Return button's caption, and the links it must have.
struct ScreenCase {
    const char* entry;
    const char* window;
    const char* caption;
    const char* textBox;
    bool locked;
    const char* returnCaption;
    std::vector<const char*> links;
};

// Form31 and Form32 lock their text and give Return a mnemonic. Form33 and Form34 accept typing
// and have none. Form34 keeps its text in Text2 and has two links.
const ScreenCase kScreens[] = {
    {"mnuHelpsubNavigate", "Form31", "Navigation", "Text1", true, "&Return", {"HyperLink1"}},
    {"mnuHelpSubCer", "Form32", "Certification..", "Text1", true, "&Return", {"HyperLink1"}},
    {"mnuhelpsubmnureadme", "Form33", "Read Me", "Text1", false, "Return", {"HyperLink1"}},
    {"mnuhelpsubmnuorder", "Form34", "Ordering", "Text2", false, "Return", {"HyperLink2", "HyperLink3"}},
};

class InformationScreens : public ::testing::Test {
protected:
    // The quon profile with Form1 shown, so each screen can be checked to open over the main
    // window.
    InformationScreens() : program(app::quonProfile()) { program.context.windows.show("Form1"); }

    ShellHarness program;
};

TEST_F(InformationScreens, EachHelpEntryShowsItsScreenOverTheMainWindowAndReturnHidesIt)
{
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.window);
        program.menuEntry(c.entry)->trigger();
        ASSERT_TRUE(program.visible(c.window));
        EXPECT_TRUE(program.visible("Form1"));
        ui::Window& screen = program.window(c.window);
        EXPECT_EQ(screen.caption(), c.caption);
        EXPECT_TRUE(screen.form().isMaximized() || screen.form().windowState() & Qt::WindowMaximized);

        auto* text = screen.control<ui::TextBox>(QString::fromLatin1(c.textBox));
        ASSERT_NE(text, nullptr);
        // A locked box is read-only, and the typing test below depends on this flag.
        EXPECT_EQ(text->isLocked(), c.locked);
        EXPECT_FALSE(text->text().isEmpty());
        EXPECT_FALSE(text->editor()->accessibleName().isEmpty());
        for (const char* link : c.links)
            EXPECT_NE(screen.control<ui::Hyperlink>(QString::fromLatin1(link)), nullptr) << link;

        auto* back = screen.control<QPushButton>(QStringLiteral("Command1"));
        EXPECT_EQ(back->text(), QString::fromLatin1(c.returnCaption));
        // Return hides the screen but leaves it loaded. That is what lets typed text survive until
        // the screen is shown again.
        back->click();
        EXPECT_FALSE(program.visible(c.window));
        EXPECT_TRUE(program.loaded(c.window));
        EXPECT_TRUE(program.visible("Form1"));
    }
}

TEST_F(InformationScreens, EscReturnsAsTheReturnButtonDoes)
{
    program.menuEntry("mnuHelpsubNavigate")->trigger();
    // Escape is sent to the text box's editor, not to the form, and it still hides the screen.
    QTest::keyClick(program.control<ui::TextBox>("Form31", "Text1")->editor(), Qt::Key_Escape);
    EXPECT_FALSE(program.visible("Form31"));
    EXPECT_TRUE(program.visible("Form1"));
}

TEST_F(InformationScreens, TypedTextStaysUntilTheProgramEndsAndTheLockedTextsCannotChange)
{
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.window);
        program.menuEntry(c.entry)->trigger();
        auto* text = program.control<ui::TextBox>(c.window, c.textBox);
        const QString before = text->text();
        // The editor is focused first so the simulated keystrokes land in it.
        text->editor()->setFocus();
        QTest::keyClicks(text->editor(), QStringLiteral("my note"));
        program.control<QPushButton>(c.window, "Command1")->click();
        // The entry shows the same loaded window again. The text pointer taken before the hide is
        // still valid, because the window was never unloaded.
        program.menuEntry(c.entry)->trigger();
        if (c.locked)
            EXPECT_EQ(text->text(), before);
        else
            EXPECT_TRUE(text->text().contains(QStringLiteral("my note")));
    }
    // Nothing is written beside the program: the store folder holds only the store.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(program.store.dir()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(InformationScreens, LinksOpenTheShippedHelpPagesAndTheOrderingLinkShowsItsAddress)
{
    // Help addresses are built from the work folder, so the expected address is computed from the
    // same folder.
    const std::filesystem::path dir = program.context.workDir;
    struct LinkCase {
        const char* entry;
        const char* window;
        const char* link;
        shell::HelpPage page;
    };
    const LinkCase links[] = {
        {"mnuHelpsubNavigate", "Form31", "HyperLink1", shell::HelpPage::Navigation},
        {"mnuHelpSubCer", "Form32", "HyperLink1", shell::HelpPage::Certification},
        {"mnuhelpsubmnureadme", "Form33", "HyperLink1", shell::HelpPage::ReadMe},
        {"mnuhelpsubmnuorder", "Form34", "HyperLink2", shell::HelpPage::Ordering},
        {"mnuhelpsubmnuorder", "Form34", "HyperLink3", shell::HelpPage::Contents},
    };
    for (const LinkCase& c : links) {
        SCOPED_TRACE(std::string(c.window) + " " + c.link);
        program.menuEntry(c.entry)->trigger();
        auto* link = program.control<ui::Hyperlink>(c.window, c.link);
        const std::string address = shell::helpAddress(dir, c.page);
        // rfind at position 0 is a starts-with check: every address must be a file URL.
        EXPECT_EQ(address.rfind("file:///", 0), 0u) << address;
        // HyperLink2 shows its own address as its text. Every other link shows the fixed caption.
        if (std::string(c.link) == "HyperLink2")
            EXPECT_EQ(link->text().toStdString(), address);
        else
            EXPECT_EQ(link->text(), QStringLiteral("Click Here for Web help"));
        // Return on a focused link must open it, just as a click does.
        link->setFocus();
        QTest::keyClick(link, Qt::Key_Return);
        ASSERT_FALSE(program.services.browser.opened.empty());
        // The browser's last opened address is the one for this link, so each pass checks only its
        // own click.
        EXPECT_EQ(program.services.browser.opened.back(), address);
    }
    EXPECT_TRUE(program.services.messages.calls.empty());
}

// A page that is not there is named as a missing file; a page that is there but does not open
// is the browser's failure.
TEST_F(InformationScreens, ALinkThatCannotBeOpenedSaysSoOnceNamingTheMissingFileOrTheAddress)
{
    // The browser fails from the start. The first click finds no page file, and the second finds
    // the browser failing.
    program.services.browser.succeed = false;
    program.menuEntry("mnuhelpsubmnureadme")->trigger();
    auto* link = program.control<ui::Hyperlink>("Form33", "HyperLink1");
    // The absolute, normalized path is how the message names the missing page.
    const std::filesystem::path page =
        std::filesystem::absolute(shell::helpPagePath(program.context.workDir, shell::HelpPage::ReadMe));

    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(program.services.messages.calls.size(), 1u);
    // Only the start of the message is pinned, so any text after "is missing." may vary.
    EXPECT_EQ(program.services.messages.calls[0].text.rfind("The help page " + page.lexically_normal().string()
                                                                + " is missing.", 0),
              0u)
        << program.services.messages.calls[0].text;
    EXPECT_EQ(program.services.messages.calls[0].buttons, ui::MessageButtons::Ok);

    // Once the page exists, the failure moves from the missing file to the browser.
    std::filesystem::create_directories(page.parent_path());
    std::ofstream(page) << "<p>Read me</p>";
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(program.services.messages.calls.size(), 2u);
    EXPECT_EQ(program.services.messages.calls[1].text,
              "Norvane could not open the help page " + link->address() + " in your web browser.");
    // Without xdg-open the candidate learns which package to install.
    program.services.browser.opener = false;
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(program.services.messages.calls.size(), 3u);
    EXPECT_EQ(program.services.messages.calls[2].text,
              "Norvane could not open the help page " + link->address()
                  + ": no web browser can be started, as xdg-open is not installed (it comes with the package"
                    " xdg-utils).");
    // None of the three failures closes the screen.
    EXPECT_TRUE(program.visible("Form33"));
}

TEST(InformationTexts, AreRealHelpOnTheirTopics)
{
    struct TopicCase {
        int screen;
        std::vector<const char*> mentions;
    };
    const TopicCase topics[] = {
        {1, {"Review menu", "Exam menu", "End Exam", "wrongly", "Alt", "Tab", "printed", "feedback@"}},
        {2, {"80 questions", "90 minutes", "700", "67 questions", "60 minutes", "760", "15 questions", "indicative",
             "Answer every question", "objectives"}},
        {3, {"CONTENTS", "Introduction", "Installation and removal", "Ordering information", "Technical support",
             "Distribution license", "Legal notice", "Feedback", ".local/share/norvane", "quon.backup",
             "To start an edition afresh"}},
        {4, {"card", "telephone", "fax", "check or money order", "agent"}},
    };
    for (const TopicCase& t : topics)
        for (const char* mention : t.mentions)
            EXPECT_NE(shell::informationText(t.screen).find(mention), std::string::npos)
                << "screen " << t.screen << " lacks " << mention;
    // Installed, the program keeps the user's copy outside its own folder.
    EXPECT_EQ(shell::informationText(3).find("writes nothing outside"), std::string::npos);
}

TEST(HelpPages, EveryLinkedPageShipsInTheSourcesAndInEveryRunFolder)
{
    // Every page in kAllHelpPages must exist in the help sources and, resolved through
    // helpPagePath, in each of the four edition run folders.
    for (shell::HelpPage page : shell::kAllHelpPages) {
        const std::string file = shell::helpPageFile(page);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(NORVANE_HELP_SOURCES) / file)) << file;
        for (const char* edition : {"quon", "vesko", "vesko_demo", "quon_demo"})
            EXPECT_TRUE(std::filesystem::is_regular_file(shell::helpPagePath(
                std::filesystem::path(NORVANE_RUN_FOLDERS) / edition, page)))
                << edition << " " << file;
    }
}

} // namespace
} // namespace norvane::testing
