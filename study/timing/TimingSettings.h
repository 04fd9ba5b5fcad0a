#pragma once
// The candidate's timing: the exam's time limit (the edition's, a multiple of it, or none), how
// the countdown is shown, and which warnings come before the end. The defaults are the
// edition's own timing, shown as it always was.
#include <optional>
#include <string>

namespace norvane::study::timing {

enum class LimitChoice { Standard, TimeAndAQuarter, TimeAndAHalf, DoubleTime, Custom, Untimed };
enum class ClockMode { MinutesAndSeconds, MinutesOnly, Hidden };

// A custom factor, in quarters: x1 to x10 in steps of 0.25.
inline constexpr int kMinCustomQuarters = 4;
inline constexpr int kMaxCustomQuarters = 40;
// The time left at which the warnings come, and from which "Extend" is offered.
inline constexpr int kFirstWarningSeconds = 300;
inline constexpr int kLastWarningSeconds = 60;
inline constexpr int kExtensionSeconds = 600;
inline constexpr int kMaxExtensions = 10;
// How long the hidden clock shows on its key.
inline constexpr int kRevealSeconds = 5;

struct TimingSettings {
    LimitChoice limit = LimitChoice::Standard;
    int customQuarters = kMinCustomQuarters; // kept while another choice is made
    ClockMode clock = ClockMode::MinutesAndSeconds;
    bool warnAtFiveMinutes = true;
    bool warnAtOneMinute = true;

    bool operator==(const TimingSettings&) const = default;
};

// Equal to the defaults in everything that changes an exam: a custom factor remembered while
// another choice is made does not count.
bool isStandard(const TimingSettings& settings);

// The factor of the limit in quarters (6 for time and a half); none when untimed.
std::optional<int> factorQuarters(const TimingSettings& settings);

// The time limit the candidate gets for an exam whose own limit is `standardMinutes`: that times
// the factor, rounded up to a whole minute; none when untimed. The practice's limit goes through
// here too, from its own standard minutes.
std::optional<int> effectiveMinutes(int standardMinutes, const TimingSettings& settings);

// A factor in quarters as a number: "1.25", "2".
std::string factorNumber(int quarters);
// The same as the candidate reads it: "×1.25", "×2".
std::string factorText(int quarters);

// The notice's added line for an exam of `standardMinutes`: "Your timing: 135 minutes (time and
// a half)", "Your timing: untimed"; empty at the defaults.
std::string timingLine(int standardMinutes, const TimingSettings& settings);

} // namespace norvane::study::timing
