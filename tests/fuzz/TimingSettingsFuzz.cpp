// The timing file's reader on arbitrary bytes: it either refuses them with a line and a reason
// or takes settings that its own writer writes back and it reads again unchanged.
#include "study/timing/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace norvane::study::timing;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TimingSettings read;
    try {
        read = parseTimingSettings(text, "timing-fuzz.conf");
    } catch (const SettingsFileError& refused) {
        if (refused.why().empty() || refused.line() < 0)
            std::abort();
        return 0;
    }
    if (size > kMaxSettingsFileBytes || parseTimingSettings(formatTimingSettings(read), "again.conf") != read)
        std::abort();
    if (read.customQuarters < kMinCustomQuarters || read.customQuarters > kMaxCustomQuarters)
        std::abort();
    return 0;
}
