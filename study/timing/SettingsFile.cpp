/*
 * Reads, checks, writes and sets aside the per-program timing settings file. readSettingsFile
 * checks the file's status, reads at most one byte past the size cap, and hands the text to
 * parseTimingSettings. The parser walks it line by line and throws SettingsFileError naming the
 * file, line and reason at the first fault. formatTimingSettings writes every known key in a fixed
 * order from the same name tables the parser looks values up in.
 */
#include "study/timing/SettingsFile.h"

#include "app/UtcStamp.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace norvane::study::timing {

namespace {

// The keys the parser recognises; any other key is skipped without complaint.
constexpr const char* kLimitKey = "limit";
constexpr const char* kCustomKey = "custom";
constexpr const char* kClockKey = "clock";
constexpr const char* kWarnFiveKey = "warn-5-minutes";
constexpr const char* kWarnOneKey = "warn-1-minute";

struct Named {
    const char* text;
    int value;
};
// Order matters for nameOf, whose fallback for an unlisted value is the first row, here
// "standard".
constexpr Named kLimits[] = {
    {"standard", static_cast<int>(LimitChoice::Standard)},
    {"1.25", static_cast<int>(LimitChoice::TimeAndAQuarter)},
    {"1.5", static_cast<int>(LimitChoice::TimeAndAHalf)},
    {"2", static_cast<int>(LimitChoice::DoubleTime)},
    {"custom", static_cast<int>(LimitChoice::Custom)},
    {"untimed", static_cast<int>(LimitChoice::Untimed)},
};
constexpr Named kClocks[] = {
    {"seconds", static_cast<int>(ClockMode::MinutesAndSeconds)},
    {"minutes", static_cast<int>(ClockMode::MinutesOnly)},
    {"hidden", static_cast<int>(ClockMode::Hidden)},
};
constexpr Named kSwitches[] = {{"on", 1}, {"off", 0}};

// Strips spaces and tabs at both ends and a trailing carriage return, so CRLF files parse the same
// as LF ones.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Matches exactly, case included, so "Standard" or "ON" is an unknown value and damages the file.
template <std::size_t N> std::optional<int> lookUp(const Named (&names)[N], std::string_view text)
{
    for (const Named& n : names)
        if (text == n.text)
            return n.value;
    return std::nullopt;
}

// Gives the first row's text when the value is in no row, so an out-of-range enum is still written
// as a name.
template <std::size_t N> const char* nameOf(const Named (&names)[N], int value)
{
    for (const Named& n : names)
        if (n.value == value)
            return n.text;
    return names[0].text;
}

// "1" to "10" with an optional ".25", ".5", ".50", ".75" (or ".0", ".00"): the factor in quarters.
std::optional<int> quartersOf(std::string_view text)
{
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    // Rejects an empty whole part (".5"), three or more digits before the dot, and a dot with
    // nothing after it ("2.").
    if (whole.empty() || whole.size() > 2 || (dot != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    int units = 0;
    for (char c : whole) {
        if (c < '0' || c > '9')
            return std::nullopt;
        units = units * 10 + (c - '0');
    }
    int quarter = 0;
    if (fraction == "25")
        quarter = 1;
    else if (fraction == "5" || fraction == "50")
        quarter = 2;
    else if (fraction == "75")
        quarter = 3;
    else if (!fraction.empty() && fraction != "0" && fraction != "00")
        return std::nullopt;
    // For "1.75": units 1, quarter 3, so 7 quarters; the custom range check then decides.
    const int quarters = units * 4 + quarter;
    if (quarters < kMinCustomQuarters || quarters > kMaxCustomQuarters)
        return std::nullopt;
    return quarters;
}

} // namespace

std::filesystem::path settingsFilePath(const std::filesystem::path& workDir, const std::string& program)
{
    return workDir / ("timing-" + program + ".conf");
}

SettingsFileError::SettingsFileError(std::filesystem::path file, int line, const std::string& why)
    : std::runtime_error(file.string() + (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": " + why),
      file_(std::move(file)), line_(line), why_(why)
{
}

TimingSettings parseTimingSettings(std::string_view text, const std::filesystem::path& file)
{
    if (text.size() > kMaxSettingsFileBytes)
        throw SettingsFileError(file, 0, "longer than " + std::to_string(kMaxSettingsFileBytes) + " bytes");
    TimingSettings settings;
    // Holds each known key once its value has been accepted, to catch a key given twice.
    std::set<std::string, std::less<>> seen;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A NUL byte in the line makes the whole file damaged as "not text".
        if (line.find('\0') != std::string_view::npos)
            throw SettingsFileError(file, lineNumber, "not text");
        // Blank lines and "#" lines are skipped but still counted, so later line numbers stay
        // right.
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            throw SettingsFileError(file, lineNumber, "no \"=\" between a name and a value");
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        const auto bad = [&](const char* what) {
            return SettingsFileError(file, lineNumber, std::string(what) + " \"" + std::string(value) + "\"");
        };
        std::optional<int> known;
        if (key == kLimitKey) {
            if (!(known = lookUp(kLimits, value)))
                throw bad("unknown time limit");
            settings.limit = static_cast<LimitChoice>(*known);
        } else if (key == kCustomKey) {
            if (!(known = quartersOf(value)))
                throw bad("custom factor not from 1 to 10 in steps of 0.25:");
            settings.customQuarters = *known;
        } else if (key == kClockKey) {
            if (!(known = lookUp(kClocks, value)))
                throw bad("unknown clock");
            settings.clock = static_cast<ClockMode>(*known);
        } else if (key == kWarnFiveKey || key == kWarnOneKey) {
            if (!(known = lookUp(kSwitches, value)))
                throw bad("neither on nor off:");
            (key == kWarnFiveKey ? settings.warnAtFiveMinutes : settings.warnAtOneMinute) = *known != 0;
        } else {
            // Unknown keys are neither checked nor recorded, so their values and repeats never
            // damage the file.
            continue; // a later program's setting
        }
        // Runs only after the value passed, so a repeat with a bad value is reported for its
        // value; a second good one is refused even when both agree.
        if (!seen.emplace(key).second)
            throw SettingsFileError(file, lineNumber, "\"" + std::string(key) + "\" given twice");
    }
    return settings;
}

std::string formatTimingSettings(const TimingSettings& settings)
{
    std::string text = "# The timing of this program's exams, as set in Study > Timing.\n";
    text += std::string(kLimitKey) + "=" + nameOf(kLimits, static_cast<int>(settings.limit)) + "\n";
    // The custom factor is written even when the limit is not Custom, so it stays in the file.
    text += std::string(kCustomKey) + "=" + factorNumber(settings.customQuarters) + "\n";
    text += std::string(kClockKey) + "=" + nameOf(kClocks, static_cast<int>(settings.clock)) + "\n";
    text += std::string(kWarnFiveKey) + "=" + (settings.warnAtFiveMinutes ? "on" : "off") + "\n";
    text += std::string(kWarnOneKey) + "=" + (settings.warnAtOneMinute ? "on" : "off") + "\n";
    return text;
}

std::optional<TimingSettings> readSettingsFile(const std::filesystem::path& file)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // Tested before the error code so that a missing file, which can also set the code, reads as
    // no settings rather than a failure.
    if (status.type() == std::filesystem::file_type::not_found)
        return std::nullopt;
    if (error)
        throw SettingsFileError(file, 0, error.message());
    if (status.type() != std::filesystem::file_type::regular)
        throw SettingsFileError(file, 0, "not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw SettingsFileError(file, 0, std::strerror(errno));
    // One byte more than a settings file may hold tells a longer file without reading it all.
    std::string text(kMaxSettingsFileBytes + 1, '\0');
    // A short read at end of file sets failbit but not badbit, so only badbit counts as a read
    // failure.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        throw SettingsFileError(file, 0, "could not be read");
    // gcount() is the number of bytes actually read: a 4096-byte file keeps them all, while a
    // longer one keeps 4097 and the parser refuses it.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parseTimingSettings(text, file);
}

void writeSettingsFile(const std::filesystem::path& file, const TimingSettings& settings, store::DiskSteps& disk)
{
    // The user's own, as the rest of the program's folder.
    if (auto failure = store::replaceFile(file, formatTimingSettings(settings), disk, true))
        throw SettingsFileError(file, 0, *failure);
}

void writeSettingsFile(const std::filesystem::path& file, const TimingSettings& settings)
{
    store::PosixDisk disk;
    writeSettingsFile(file, settings, disk);
}

std::filesystem::path setAsideSettingsFile(const std::filesystem::path& file)
{
    // For "timing-abc.conf" the base is "timing-abc-damaged-<stamp>", with ".conf" added back
    // below.
    const std::string base = file.stem().string() + "-damaged-" + app::utcStamp();
    std::filesystem::path aside = file.parent_path() / (base + ".conf");
    // Counts up from 2 until a free name is found: "<base>-2.conf", "<base>-3.conf" and so on.
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = file.parent_path() / (base + "-" + std::to_string(n) + ".conf");
    // Throws std::filesystem::filesystem_error when the move fails; the file then stays where it
    // was.
    std::filesystem::rename(file, aside);
    return aside;
}

} // namespace norvane::study::timing
