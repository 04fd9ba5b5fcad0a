// The effective limit of every choice against every edition's limit, the notice's line and the
// history's words for a timing.
#include "study/timing/AttemptTimingText.h"
#include "study/timing/TimingSettings.h"

#include <gtest/gtest.h>

namespace norvane::study::timing {
namespace {

// Builds settings that differ from the defaults only in limit and custom quarters; quarters
// default to the minimum.
TimingSettings limitOf(LimitChoice choice, int customQuarters = kMinCustomQuarters)
{
    TimingSettings s;
    s.limit = choice;
    s.customQuarters = customQuarters;
    return s;
}

// An expected value of std::nullopt means the choice sets no limit at all.
struct LimitCase {
    int editionMinutes;
    TimingSettings settings;
    std::optional<std::int64_t> seconds;
};

// Minutes are rounded up: 15 × 1.75 = 26.25 gives 27. More than 40 quarters counts as ×10 (60 × 10
// = 600 minutes), and Untimed gives no limit whatever its quarters.
TEST(EffectiveLimit, IsTheEditionsLimitTimesTheFactorRoundedUpToAMinute)
{
    const LimitCase cases[] = {
        {90, limitOf(LimitChoice::Standard), 5400},
        {60, limitOf(LimitChoice::Standard), 3600},
        {15, limitOf(LimitChoice::Standard), 900},
        {90, limitOf(LimitChoice::TimeAndAQuarter), 113 * 60}, // 112.5 minutes
        {15, limitOf(LimitChoice::TimeAndAQuarter), 19 * 60},  // 18.75
        {90, limitOf(LimitChoice::TimeAndAHalf), 8100},
        {15, limitOf(LimitChoice::TimeAndAHalf), 23 * 60}, // 22.5
        {60, limitOf(LimitChoice::DoubleTime), 7200},
        {15, limitOf(LimitChoice::DoubleTime), 1800},
        {15, limitOf(LimitChoice::Custom, 7), 27 * 60}, // x1.75: 26.25
        {90, limitOf(LimitChoice::Custom, 4), 5400},    // x1
        {90, limitOf(LimitChoice::Custom, 40), 54000},  // x10
        {60, limitOf(LimitChoice::Custom, 41), 36000},  // beyond x10 counts as x10
        {1, limitOf(LimitChoice::Custom, 5), 120},      // 1.25 minutes
        {90, limitOf(LimitChoice::Untimed), std::nullopt},
        {90, limitOf(LimitChoice::Untimed, 8), std::nullopt},
    };
    for (const LimitCase& c : cases) {
        // LimitCase has no printer, so the trace spells out the case.
        SCOPED_TRACE(std::to_string(c.editionMinutes) + " minutes, choice " + std::to_string(int(c.settings.limit))
                     + ", custom quarters " + std::to_string(c.settings.customQuarters));
        const std::optional<int> minutes = effectiveMinutes(c.editionMinutes, c.settings);
        // Stops the case before an empty optional would be dereferenced.
        ASSERT_EQ(minutes.has_value(), c.seconds.has_value());
        if (minutes) {
            // Widened to 64 bits before × 60; the expected values are given in seconds.
            EXPECT_EQ(std::int64_t{*minutes} * 60, *c.seconds);
        }
    }
}

// The line is empty for the standard timing; otherwise it gives the minutes and the choice's name
// (×factor for Custom), then clock and warning changes. Untimed omits the clock, as there is none
// to hide. Custom 15 quarters: 90 × 3.75 = 337.5, shown as 338.
TEST(NoticeLine, SaysTheTimingOnlyWhenItIsNotTheStandardOne)
{
    TimingSettings hidden;
    hidden.clock = ClockMode::Hidden;
    TimingSettings quiet = limitOf(LimitChoice::Custom, 15);
    quiet.warnAtFiveMinutes = false;
    TimingSettings noOneMinute;
    noOneMinute.warnAtOneMinute = false;
    TimingSettings untimedHidden = limitOf(LimitChoice::Untimed);
    untimedHidden.clock = ClockMode::Hidden;
    const std::pair<TimingSettings, std::string> cases[] = {
        {TimingSettings{}, ""},
        // A custom factor remembered while the standard time is chosen changes nothing.
        {limitOf(LimitChoice::Standard, 12), ""},
        {limitOf(LimitChoice::TimeAndAHalf), "Your timing: 135 minutes (time and a half)"},
        {limitOf(LimitChoice::TimeAndAQuarter), "Your timing: 113 minutes (time and a quarter)"},
        {limitOf(LimitChoice::DoubleTime), "Your timing: 180 minutes (double time)"},
        {limitOf(LimitChoice::Untimed), "Your timing: untimed"},
        {untimedHidden, "Your timing: untimed"},
        {hidden, "Your timing: 90 minutes (standard time), clock hidden"},
        {quiet, "Your timing: 338 minutes (\u00d73.75), no 5-minute warning"},
        {noOneMinute, "Your timing: 90 minutes (standard time), no 1-minute warning"},
    };
    for (const auto& [settings, line] : cases)
        EXPECT_EQ(timingLine(90, settings), line);
    // Minutes come from the edition limit passed in: 15 × 2 = 30.
    EXPECT_EQ(timingLine(15, limitOf(LimitChoice::DoubleTime)), "Your timing: 30 minutes (double time)");
}

// The first field set means untimed, the second is the factor in quarters (4 = ×1 prints nothing,
// 6 = ×1.5), and the fourth counts extensions, each shown as 10 minutes.
TEST(AttemptTimingText, NamesTheFactorNoLimitAndTheExtensions)
{
    const std::pair<app::AttemptTiming, std::string> cases[] = {
        {{false, 4, 5400, 0}, ""},
        {{false, 6, 8100, 0}, "\u00d71.5"},
        {{false, 5, 6780, 0}, "\u00d71.25"},
        {{false, 40, 54000, 0}, "\u00d710"},
        {{true, 0, 0, 0}, "untimed"},
        {{false, 4, 5400, 1}, "+10 min"},
        {{false, 6, 8100, 2}, "\u00d71.5 +20 min"},
    };
    for (const auto& [timing, text] : cases)
        EXPECT_EQ(attemptTimingText(timing), text);
}

} // namespace
} // namespace norvane::study::timing
