/*
 * Turns the timing settings into a factor in quarters, a limit in minutes and the candidate-facing
 * text for both. factorQuarters is the single mapping from limit choice to factor;
 * effectiveMinutes and limitName build on it, and timingLine combines them with the clock and
 * warning choices.
 */
#include "study/timing/TimingSettings.h"

namespace norvane::study::timing {

bool isStandard(const TimingSettings& settings)
{
    // customQuarters is reset before comparing, so a remembered custom factor does not stop
    // settings from counting as standard.
    TimingSettings compared = settings;
    compared.customQuarters = TimingSettings{}.customQuarters;
    return compared == TimingSettings{};
}

std::optional<int> factorQuarters(const TimingSettings& settings)
{
    switch (settings.limit) {
    case LimitChoice::Standard:
        return 4;
    case LimitChoice::TimeAndAQuarter:
        return 5;
    case LimitChoice::TimeAndAHalf:
        return 6;
    case LimitChoice::DoubleTime:
        return 8;
    case LimitChoice::Custom:
        // Clamped into range, so a custom factor outside it still gives a usable limit.
        if (settings.customQuarters < kMinCustomQuarters)
            return kMinCustomQuarters;
        return settings.customQuarters > kMaxCustomQuarters ? kMaxCustomQuarters : settings.customQuarters;
    case LimitChoice::Untimed:
        return std::nullopt;
    }
    // Reached only for a value outside the enumerators; it then times as standard.
    return 4;
}

std::optional<int> effectiveMinutes(int standardMinutes, const TimingSettings& settings)
{
    const std::optional<int> quarters = factorQuarters(settings);
    if (!quarters)
        return std::nullopt;
    // Whole quarters of minutes, rounded up to the minute: exact, no floating point.
    const long long quarterMinutes = static_cast<long long>(standardMinutes) * *quarters;
    // For 90 minutes at time and a quarter: 90 × 5 = 450 quarter-minutes, and (450 + 3) / 4 = 113
    // minutes.
    return static_cast<int>((quarterMinutes + 3) / 4);
}

std::string factorNumber(int quarters)
{
    static const char* const fractions[] = {"", ".25", ".5", ".75"};
    // Seven quarters give "1" plus ".75", so "1.75"; four give just "1".
    return std::to_string(quarters / 4) + fractions[quarters % 4];
}

std::string factorText(int quarters)
{
    return "\u00d7" + factorNumber(quarters);
}

namespace {
std::string limitName(const TimingSettings& settings)
{
    switch (settings.limit) {
    case LimitChoice::Standard:
        return "standard time";
    case LimitChoice::TimeAndAQuarter:
        return "time and a quarter";
    case LimitChoice::TimeAndAHalf:
        return "time and a half";
    case LimitChoice::DoubleTime:
        return "double time";
    case LimitChoice::Custom:
    case LimitChoice::Untimed:
        break;
    }
    // Custom shows its factor, such as "×1.75"; untimed would fall back to "×1", but timingLine
    // returns before asking.
    return factorText(factorQuarters(settings).value_or(4));
}
} // namespace

std::string timingLine(int standardMinutes, const TimingSettings& settings)
{
    // Standard settings give an empty line, so nothing is shown.
    if (isStandard(settings))
        return {};
    const std::optional<int> minutes = effectiveMinutes(standardMinutes, settings);
    // Without a limit there is nothing to count down or warn of.
    if (!minutes)
        return "Your timing: untimed";
    std::string line = "Your timing: " + std::to_string(*minutes) + (*minutes == 1 ? " minute (" : " minutes (")
                       + limitName(settings) + ")";
    if (settings.clock == ClockMode::MinutesOnly)
        line += ", clock in minutes";
    else if (settings.clock == ClockMode::Hidden)
        line += ", clock hidden";
    if (!settings.warnAtFiveMinutes && !settings.warnAtOneMinute)
        line += ", no warnings";
    else if (!settings.warnAtFiveMinutes)
        line += ", no 5-minute warning";
    else if (!settings.warnAtOneMinute)
        line += ", no 1-minute warning";
    return line;
}

} // namespace norvane::study::timing
