// The exam's warnings and extension as an assistive technology's client receives them: the
// warning line comes on screen as a notice read by its text (what a screen reader announces),
// with an alert besides, without taking the focus; "Extend by 10 minutes" is a named button that
// its Press extends.
#include "tests/accessibility/AccessibleProgram.h"
#include "tests/accessibility/AccessibleTree.h"
#include "tests/accessibility/BusEvents.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace norvane::testing {
namespace {

class TimingOnTheBus : public ::testing::TestWithParam<const char*> {
protected:
    // Each run looks up the edition profile named by the parameter and starts an exam before any
    // test body runs.
    TimingOnTheBus() : program(*app::findEditionProfile(GetParam())) { program.startExam(1); }
    ui::Window& exam() { return program.window("Form211"); }
    // Passes only the seconds still missing to reach `left`: if the countdown's count stands at
    // the limit minus 301 seconds after runUntilLeft(301), runUntilLeft(300) passes 1 second, so
    // calls in a row add up rather than restart.
    void runUntilLeft(int left)
    {
        program.passSeconds(exam(), program.profile().timeLimitMinutes * 60 - left
                                        - static_cast<int>(program.context.windows.instanceAs<exam::Form211>("Form211")
                                                               .countdown()
                                                               .count()));
    }
    // Returns the first control a client can reach whose accessible name matches, or null, which
    // the tests use to show that a control is absent.
    QAccessibleInterface* reachable(const QString& name)
    {
        for (QAccessibleInterface* node : reachableControls(exam().form()))
            if (nameOf(*node) == name)
                return node;
        return nullptr;
    }

    AccessibleProgram program;
};

TEST_P(TimingOnTheBus, TheWarningReachesAClientAsANoticeWithItsTextAndTakesNoFocus)
{
    // One second before the warning, so the focus can be noted before the warning appears.
    runUntilLeft(301);
    QApplication::processEvents();
    QWidget* focused = exam().form().focusWidget();
    ASSERT_NE(focused, nullptr);
    // Created after the 301 mark, so the events checked below come from the step to 300 seconds
    // alone.
    BusEvents bus;
    runUntilLeft(300);

    QLabel* line = exam().control<QLabel>(QStringLiteral("lblTimeWarning"));
    const std::vector<BusEvent> shown = bus.about(line, QAccessible::ObjectShow);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].role, QAccessible::Notification);
    EXPECT_EQ(shown[0].name, "5 minutes left");
    EXPECT_EQ(bus.about(line, QAccessible::Alert).size(), 1u);
    EXPECT_EQ(bus.announced(), (std::vector<QString>{"5 minutes left"}));
    // The warning must not take the focus from the control the candidate was on.
    EXPECT_EQ(exam().form().focusWidget(), focused);
    EXPECT_EQ(line->focusPolicy(), Qt::NoFocus);

    // Read later by a client walking the window, it says the same.
    QAccessibleInterface* node = reachable(QStringLiteral("5 minutes left"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Notification);
    EXPECT_TRUE(clickActions(*node).isEmpty()) << "a notice is read, not pressed";
}

TEST_P(TimingOnTheBus, TheExtendButtonIsNamedAndItsPressExtends)
{
    // At 61 seconds left the button is still absent; at 59 it has appeared.
    runUntilLeft(61);
    EXPECT_EQ(reachable(QStringLiteral("Extend by 10 minutes")), nullptr) << "not before the last minute";
    runUntilLeft(59);
    QAccessibleInterface* extend = reachable(QStringLiteral("Extend by 10 minutes"));
    ASSERT_NE(extend, nullptr);
    EXPECT_EQ(extend->role(), QAccessible::Button);
    ASSERT_TRUE(clickActions(*extend).contains(QAccessibleActionInterface::pressAction()));
    EXPECT_FALSE(extend->text(QAccessible::Description).isEmpty());

    BusEvents bus;
    doAction(*extend, QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    // 59 seconds plus the 10 minutes added reads 00:10:59.
    EXPECT_EQ(exam().control<QLabel>(QStringLiteral("lblClock"))->text(), "00:10:59");
    EXPECT_EQ(bus.announced(), (std::vector<QString>{"Extended by 10 minutes (1 of 10)"}));
    // With more than a minute left again, the button leaves the reachable controls.
    EXPECT_EQ(reachable(QStringLiteral("Extend by 10 minutes")), nullptr) << "ten minutes left: gone again";
}

// Each test runs once for each of the two named programs.
INSTANTIATE_TEST_SUITE_P(Programs, TimingOnTheBus, ::testing::Values("quon", "vesko_demo"));

} // namespace
} // namespace norvane::testing
