// The Moodle XML reader and the mapping on arbitrary bytes: never out of bounds, never an
// expanded entity, and every item either a question or refused with a reason.
#include "interchange/Mapping.h"
#include "interchange/MoodleXml.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace norvane::interchange;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Limits limits;
    limits.maxPictureBytes = 1 << 16;
    const ReadResult read = readMoodleXml("fuzz.xml", bytes, limits);
    const Mapped mapped = mapToBank(read, "fuzz");
    if (mapped.bank.questions.size() + static_cast<std::size_t>(mapped.refused) < read.items.size())
        std::abort(); // an item neither mapped nor refused: dropped silently
    // Nothing read can be larger than the file (no entity expansion), pictures aside.
    for (const ReadItem& item : read.items)
        if (item.stem.size() > bytes.size() || item.explanation.size() > bytes.size())
            std::abort();
    (void)writeMoodleXml(mapped.bank);
    return 0;
}
