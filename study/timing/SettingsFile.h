#pragma once
// The file that remembers one program's timing for its user: "timing-<program>.conf" in the
// program's working folder, beside the store and never inside it. A few "key=value" lines;
// "#" starts a comment line. Keys this program does not know are left for a later program; a
// known key with a value it cannot take, a key given twice, a line without "=" or a file over
// 4 KiB makes the file damaged, and the refusal names the file, the line and the reason.
#include "store/DiskSteps.h"
#include "study/timing/TimingSettings.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace norvane::study::timing {

inline constexpr std::size_t kMaxSettingsFileBytes = 4096;

std::filesystem::path settingsFilePath(const std::filesystem::path& workDir, const std::string& program);

class SettingsFileError : public std::runtime_error {
public:
    // `line` counts from 1; 0 when the fault is the file's as a whole.
    SettingsFileError(std::filesystem::path file, int line, const std::string& why);
    const std::filesystem::path& file() const noexcept { return file_; }
    int line() const noexcept { return line_; }
    const std::string& why() const noexcept { return why_; }

private:
    std::filesystem::path file_;
    int line_;
    std::string why_;
};

// The settings a file's text holds (what it does not name keeps its default); SettingsFileError
// when the text is damaged.
TimingSettings parseTimingSettings(std::string_view text, const std::filesystem::path& file);
std::string formatTimingSettings(const TimingSettings& settings);

// None when there is no file. SettingsFileError when it cannot be read or is damaged.
std::optional<TimingSettings> readSettingsFile(const std::filesystem::path& file);
// Replaces the file as a whole (a new file, synced, renamed over the old one, the folder synced),
// so a failed write or a power cut leaves the earlier settings or the new ones. Private to the
// user. SettingsFileError when it could not be written.
void writeSettingsFile(const std::filesystem::path& file, const TimingSettings& settings, store::DiskSteps& disk);
void writeSettingsFile(const std::filesystem::path& file, const TimingSettings& settings);
// Moves a damaged file aside under a free name beside it: the name it got.
std::filesystem::path setAsideSettingsFile(const std::filesystem::path& file);

} // namespace norvane::study::timing
