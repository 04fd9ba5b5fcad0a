// A failure inside a window's handler reaches the candidate as one message in the program's
// own words, and the program goes on.
#include "store/StoreError.h"
#include "tests/shell/ShellHarness.h"
#include "ui/Timer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace norvane::testing {
namespace {

TEST(HandlerFailures, AreToldToTheCandidateAndTheProgramGoesOn)
{
    ShellHarness program(app::quonProfile());
    program.addStandIn("Form211");
    program.context.windows.show("Form211");
    StandInWindow* exam = program.standIn("Form211");
    ASSERT_NE(exam, nullptr);

    exam->onTick = [] { throw store::StoreError("/runs/quon/quon09.mdb", "UPDATE ...", "disk I/O error"); };
    exam->fireTimerTicks(3);
    // A failing tick is told once and its timer stops, rather than failing every second.
    ASSERT_EQ(exam->timers().size(), 1u);
    EXPECT_FALSE(exam->timers().front()->isEnabled());
    exam->onTick = [] { throw std::runtime_error("no default printer"); };
    exam->timers().front()->setEnabled(true);
    exam->fireTimerTicks(1);

    const auto& calls = program.services.messages.calls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "The question bank file \"quon09.mdb\" in /runs/quon could not be read: the disk reported an error.");
    EXPECT_EQ(calls[0].buttons, ui::MessageButtons::Ok);
    EXPECT_EQ(calls[1].text, "Norvane could not finish that step: no default printer");
    EXPECT_TRUE(program.loaded("Form211"));
    EXPECT_EQ(program.programEnds, 0);
}

} // namespace
} // namespace norvane::testing
