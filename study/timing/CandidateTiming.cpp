/*
 * Loads and saves the candidate's timing settings for the current edition, turning each file fault
 * into one message box for the candidate instead of an exception. Loading falls back to the
 * standard timing on a missing or damaged file and moves a damaged one aside; saving reports
 * failure by returning false.
 */
#include "study/timing/CandidateTiming.h"

#include "app/AppContext.h"
#include "study/timing/SettingsFile.h"

#include <system_error>

namespace norvane::study::timing {

namespace {
void tell(app::AppContext& context, const std::string& text)
{
    context.services.messages.show(text, ui::MessageButtons::Ok, ui::MessageIcon::None);
}

std::string where(const SettingsFileError& failure)
{
    return failure.line() > 0 ? "line " + std::to_string(failure.line()) + ": " + failure.why() : failure.why();
}
} // namespace

std::filesystem::path timingFileOf(const app::AppContext& context)
{
    return settingsFilePath(context.workDir, context.profile.edition);
}

TimingSettings loadTimingSettings(app::AppContext& context)
{
    const std::filesystem::path file = timingFileOf(context);
    try {
        // A missing file reads as none, which quietly becomes the default settings.
        return readSettingsFile(file).value_or(TimingSettings{});
    } catch (const SettingsFileError& failure) {
        std::string text = "The timing settings \"" + file.string() + "\" could not be read (" + where(failure) + ").";
        try {
            const std::filesystem::path aside = setAsideSettingsFile(file);
            text += " They are kept as \"" + aside.string() + "\".";
        } catch (const std::filesystem::filesystem_error&) {
            // Left where it is: the next reading tells again rather than losing the file.
        }
        tell(context, text + " The standard timing is used.");
    }
    // Reached only after a caught read failure; a successful read returns above.
    return TimingSettings{};
}

bool saveTimingSettings(app::AppContext& context, const TimingSettings& settings)
{
    try {
        writeSettingsFile(timingFileOf(context), settings);
        return true;
    } catch (const SettingsFileError& failure) {
        tell(context, "The timing settings \"" + failure.file().string() + "\" could not be saved (" + failure.why()
                          + "). Exams keep the timing they had.");
    }
    return false;
}

} // namespace norvane::study::timing
