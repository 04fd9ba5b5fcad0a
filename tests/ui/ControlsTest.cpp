// Controls as the windows rely on them: twip layout, fonts, option buttons, access keys,
// default and cancel buttons, frames, hyperlinks and control arrays.
#include "tests/ui/ProbeWindow.h"
#include "ui/ControlArray.h"
#include "ui/Frame.h"
#include "ui/Hyperlink.h"
#include "ui/OptionButton.h"
#include "ui/QtServices.h"
#include "ui/testing/ScriptedServices.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace norvane::testing {
namespace {

TEST(Twips, ConvertWithTheLogicalDpiAndKeepNeighboursFlush)
{
    struct Case {
        double dpi;
        int twips;
        int pixels;
    };
    // A twip is 1/1440 inch, so pixels are twips × dpi / 1440: 2415 at 96 dpi gives 161, 2415 at
    // 192 gives 322, and 7 at 144 gives 0.7, which is expected as 1.
    for (const Case& c : {Case{96, 1440, 96}, Case{96, 15, 1}, Case{96, 2415, 161}, Case{120, 1440, 120},
                          Case{192, 2415, 322}, Case{144, 7, 1}}) {
        EXPECT_EQ(ui::TwipScale(c.dpi).pixels(c.twips), c.pixels) << c.dpi << " dpi, " << c.twips << " twips";
    }
    // Two controls side by side in twips stay side by side in pixels, whatever the rounding.
    const ui::TwipScale scale(96);
    // At 96 dpi, left starts at 6.67 px and is 67.33 px wide, and right starts at exactly 74 px.
    // Rounding edges and widths separately could leave a gap or overlap, so the test asks that
    // left end one pixel before right begins (QRect::right is left + width − 1).
    const QRect left = scale.rect({100, 0, 1010, 300});
    const QRect right = scale.rect({1110, 0, 1010, 300});
    EXPECT_EQ(left.right() + 1, right.left());
}

TEST(Fonts, MissingDesignFontsAreReplacedByMetricCompatibleFamilies)
{
    struct Case {
        const char* family;
        const char* expected;
    };
    for (const Case& c : {Case{"MS Sans Serif", "Liberation Sans"}, Case{"Courier New", "Liberation Mono"},
                          Case{"Arial", "Liberation Sans"}}) {
        // QFontInfo reports the family actually resolved, not the one asked for; bold has to
        // survive the substitution.
        const QFontInfo info(ui::makeFont({.family = c.family, .points = 9.75, .bold = true}));
        EXPECT_EQ(info.family().toStdString(), c.expected) << c.family;
        EXPECT_TRUE(info.bold());
    }
}

class ControlsOnAWindow : public ::testing::Test {
protected:
    // Timers tick only when a test calls fireTimerTicks.
    ControlsOnAWindow() : registry([] {}) { registry.setManualTimers(true); }

    // Registers and shows a Scratch window built by build, then makes its form the active window
    // so that keys such as Return, Escape and Alt shortcuts reach it.
    ScratchWindow& open(std::function<void(ui::FormBuilder&)> build)
    {
        registry.add("Scratch", [this, build] { return std::make_unique<ScratchWindow>(registry, "Scratch", build); });
        registry.show("Scratch");
        auto& w = registry.instanceAs<ScratchWindow>("Scratch");
        QApplication::setActiveWindow(&w.form());
        return w;
    }

    // Declared before registry, so it is destroyed after the windows whose hyperlinks were given
    // it.
    ui::testing::RecordingBrowser browser;
    ui::WindowRegistry registry;
};

TEST_F(ControlsOnAWindow, ControlsSitAtTheirTwipPositionsOnTheClientArea)
{
    auto& w = open([](ui::FormBuilder& b) { b.label("Label1", QStringLiteral("x"), {1440, 720, 2880, 360}); });
    const ui::TwipScale scale = ui::TwipScale::forScreen();
    auto* label = w.control<QLabel>(QStringLiteral("Label1"));
    // Controls are children of the form's client area, not of the form, so twip positions are
    // measured from the client area.
    EXPECT_EQ(label->parentWidget(), w.form().client());
    EXPECT_EQ(label->geometry(), scale.rect({1440, 720, 2880, 360}));
    EXPECT_EQ(w.form().client()->size(), scale.size(6000, 4000));
}

TEST_F(ControlsOnAWindow, AClickAnywhereOnACheckBoxTogglesIt)
{
    auto& w = open([](ui::FormBuilder& b) { b.checkBox("Check1", QString(), {120, 120, 3000, 300}); });
    auto* check = w.control<ui::CheckBox>(QStringLiteral("Check1"));
    // The click lands near the right edge, well past the box and its empty caption, and must still
    // tick it; value 1 means ticked.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(check->width() - 4, check->height() / 2));
    EXPECT_EQ(check->value(), 1);
}

TEST_F(ControlsOnAWindow, TickingAnOptionButtonClearsTheOthersAndCodeCanClearAll)
{
    auto& w = open([](ui::FormBuilder& b) {
        for (int i = 0; i < 3; ++i)
            b.optionButton("Option" + std::to_string(i + 1), QStringLiteral("choice"), {120, 120 + 400 * i, 2000, 300});
    });
    auto option = [&w](int i) { return w.control<ui::OptionButton>(QStringLiteral("Option%1").arg(i)); };
    option(1)->setValue(true);
    // A click on option 3 clears option 1, because the three buttons form one exclusive set.
    QTest::mouseClick(option(3), Qt::LeftButton);
    EXPECT_FALSE(option(1)->value());
    EXPECT_TRUE(option(3)->value());

    // A Qt exclusive group would refuse to clear its only checked button; here code must be able
    // to clear it, leaving none ticked.
    option(3)->setValue(false);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(option(i)->value()) << i;
    // Still exclusive after being cleared.
    option(2)->setValue(true);
    option(1)->setValue(true);
    EXPECT_FALSE(option(2)->value());
}

TEST_F(ControlsOnAWindow, AltAndTheMarkedLetterPressesTheButton)
{
    int nexts = 0;
    auto& w = open([&nexts](ui::FormBuilder& b) {
        b.textBox("Text1", ui::TextBoxKind::SingleLine, {120, 120, 2000, 315});
        // The & marks N as the access key.
        b.commandButton("Command1", QStringLiteral("&Next >>"), {120, 600, 1400, 375}, [&nexts] { ++nexts; });
    });
    w.control<ui::TextBox>(QStringLiteral("Text1"))->setFocus();
    // Alt+N goes to the focused text box's editor, not to the button.
    QTest::keyClick(w.control<ui::TextBox>(QStringLiteral("Text1"))->editor(), Qt::Key_N, Qt::AltModifier);
    // An access key presses the button the way a click looks: down, then up a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&nexts] { return nexts == 1; }, 2000));
}

TEST_F(ControlsOnAWindow, AFailingHandlerIsReportedAndTheWindowGoesOn)
{
    std::vector<std::string> reported;
    // Set before open, so the window's handlers report through it.
    registry.setFailureReporter([&](const std::exception& e) { reported.emplace_back(e.what()); });
    int clicks = 0;
    auto& w = open([&](ui::FormBuilder& b) {
        b.commandButton("Command1", QStringLiteral("&Go"), {120, 120, 1200, 375}, [&] {
            if (++clicks == 1)
                throw std::runtime_error("the store is locked");
        });
        // A running timer whose every tick throws.
        b.timer("Timer1", 1000, true, [] { throw std::runtime_error("tick failed"); });
    });
    auto* go = w.control<QPushButton>(QStringLiteral("Command1"));
    go->click();
    go->click();
    w.fireTimerTicks(1);
    // The first click's exception did not stop the second click; the timer's exception is reported
    // next, and the window stays loaded.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(reported, (std::vector<std::string>{"the store is locked", "tick failed"}));
    EXPECT_TRUE(w.isLoaded());
}

TEST_F(ControlsOnAWindow, EnterPressesTheDefaultButtonAndEscTheCancelButton)
{
    int oks = 0, cancels = 0, others = 0;
    auto& w = open([&](ui::FormBuilder& b) {
        b.textBox("Text1", ui::TextBoxKind::SingleLine, {120, 120, 2000, 315});
        b.textBox("Text2", ui::TextBoxKind::MultiLineScrolling, {120, 600, 2000, 900});
        b.commandButton("cmdOK", QStringLiteral("OK"), {3000, 120, 1200, 375}, [&] { ++oks; }, ui::ButtonRole::Default);
        b.commandButton("cmdCancel", QStringLiteral("Cancel"), {3000, 600, 1200, 375}, [&] { ++cancels; },
                        ui::ButtonRole::Cancel);
        b.commandButton("cmdOther", QStringLiteral("&Other"), {3000, 1080, 1200, 375}, [&] { ++others; });
    });
    QWidget* single = w.control<ui::TextBox>(QStringLiteral("Text1"))->editor();
    QWidget* multi = w.control<ui::TextBox>(QStringLiteral("Text2"))->editor();

    // In a single-line box, Return presses the default button and Escape the cancel button.
    QTest::keyClick(single, Qt::Key_Return);
    QTest::keyClick(single, Qt::Key_Escape);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 1);

    QTest::keyClick(multi, Qt::Key_Return); // a multi-line box takes Enter as a new line
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("Text2"))->text(), QStringLiteral("\n"));

    // A focused button takes Return itself, and the default button is not pressed.
    QTest::keyClick(w.control<QPushButton>(QStringLiteral("cmdOther")), Qt::Key_Return); // a focused button
    EXPECT_EQ(others, 1);
    EXPECT_EQ(oks, 1);
}

TEST_F(ControlsOnAWindow, OneButtonCanBeDefaultAndCancel)
{
    int oks = 0;
    auto& w = open([&](ui::FormBuilder& b) {
        b.textBox("Text1", ui::TextBoxKind::SingleLine, {120, 120, 2000, 315});
        b.commandButton("cmdOK", QStringLiteral("OK"), {3000, 120, 1200, 375}, [&] { ++oks; },
                        ui::ButtonRole::DefaultAndCancel);
    });
    QWidget* box = w.control<ui::TextBox>(QStringLiteral("Text1"))->editor();
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Escape);
    // One role covers both keys, so Return and Escape each press OK, 2 in all.
    EXPECT_EQ(oks, 2);
}

TEST_F(ControlsOnAWindow, AFrameReportsClicksOnItsOwnSurfaceOnly)
{
    int clicks = 0;
    auto& w = open([&clicks](ui::FormBuilder& b) {
        ui::Frame* frame = b.frame("Frame1", QString(), {120, 120, 4000, 2000});
        b.label("lblInside", QStringLiteral("inside"), {200, 200, 1500, 300}, frame);
        // Using the frame as context object ties the connection to the frame's lifetime.
        QObject::connect(frame, &ui::Frame::surfaceClicked, frame, [&clicks] { ++clicks; });
    });
    auto* frame = w.control<ui::Frame>(QStringLiteral("Frame1"));
    // A click on a child control is not a click on the frame.
    QTest::mouseClick(w.control<QLabel>(QStringLiteral("lblInside")), Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    // A point near the bottom-right corner is on the frame's own surface, away from the label at
    // its top left.
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 10, frame->height() - 10));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsOnAWindow, AHyperlinkOpensItsAddressInTheBrowser)
{
    auto& w = open([this](ui::FormBuilder& b) {
        auto* link = b.hyperlink("HyperLink1", QStringLiteral("Click Here for Web help"), "https://example.org/help",
                                 {240, 240, 2175, 375}, browser);
        ui::setFont(*link, {.family = "MS Sans Serif", .points = 12, .bold = true});
    });
    auto* link = w.control<ui::Hyperlink>(QStringLiteral("HyperLink1"));
    // The underline has to stay after setFont is applied.
    EXPECT_TRUE(link->font().underline());
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened.front(), "https://example.org/help");
}

TEST_F(ControlsOnAWindow, AFocusedHyperlinkOpensWithEnterOrSpaceAndTellsWhenItCannot)
{
    auto& w = open([this](ui::FormBuilder& b) {
        b.hyperlink("HyperLink1", QStringLiteral("Click Here for Web help"), "file:///help/index.html",
                    {240, 240, 2175, 375}, browser);
    });
    auto* link = w.control<ui::Hyperlink>(QStringLiteral("HyperLink1"));
    QStringList failures;
    QObject::connect(link, &ui::Hyperlink::cannotOpen, link, [&failures](const QString& a) { failures << a; });
    link->setFocus();
    EXPECT_EQ(link->accessibleName(), QStringLiteral("Click Here for Web help"));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(link, key);
    QTest::keyClick(link, Qt::Key_A);                        // other keys do nothing
    QTest::keyClick(link, Qt::Key_Return, Qt::AltModifier);  // nor do combinations
    // Return, Enter and Space each open the address once, 3 in all; A and Alt+Return open nothing.
    EXPECT_EQ(browser.opened.size(), 3u);
    EXPECT_TRUE(failures.isEmpty());

    browser.succeed = false;
    QTest::keyClick(link, Qt::Key_Space);
    // When the browser reports failure, the link emits cannotOpen with its address.
    EXPECT_EQ(failures, QStringList{QStringLiteral("file:///help/index.html")});
}

TEST(DesktopBrowser, RefusesALocalPageThatIsMissing)
{
    ui::DesktopBrowserService browser;
    // A file: address whose file is missing is refused with false.
    EXPECT_FALSE(browser.openAddress("file:///nonexistent-norvane-folder/help/index.html"));
}

TEST_F(ControlsOnAWindow, AControlArrayIsOneNameWithIndexesAndGaps)
{
    auto& w = open([](ui::FormBuilder& b) {
        // Indexes 0, 1 and 3, so index 2 is a gap.
        for (int i : {0, 1, 3})
            b.label(ui::ControlName("Lbl_score", i), QString::number(i), {120, 120 + 300 * i, 1000, 255});
        b.label("Lbl_other", QStringLiteral("x"), {3000, 120, 1000, 255});
    });
    // Only controls named Lbl_score(n) are gathered; Lbl_other is left out.
    const auto scores = ui::ControlArray<QLabel>::collect(w.form(), "Lbl_score");
    EXPECT_EQ(scores.indexes(), (std::vector<int>{0, 1, 3}));
    // upperBound is the highest index present, 3, not the count minus one, which would be 2.
    EXPECT_EQ(scores.upperBound(), 3);
    EXPECT_FALSE(scores.contains(2));
    EXPECT_EQ(scores[3].text(), QStringLiteral("3"));
    // A member can also be found by its full name with the index in parentheses.
    EXPECT_EQ(w.control<QLabel>(QStringLiteral("Lbl_score(3)")), scores.at(3));
}

} // namespace
} // namespace norvane::testing
