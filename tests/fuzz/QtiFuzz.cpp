// The QTI item and package readers and the mapping on arbitrary bytes. The first byte says what
// the rest is: 'p' a zip package (written to a scratch file, as the reader takes a path),
// anything else an item file.
#include "interchange/Mapping.h"
#include "interchange/Qti.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace norvane::interchange;

namespace {

const fs::path& scratch()
{
    static const fs::path file = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("norvane-fuzz-qti-" + std::to_string(::getpid()) + ".zip");
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    Limits limits;
    limits.maxPictureBytes = 1 << 16;
    limits.maxUnpackedBytes = 1 << 22;
    ReadResult read;
    if (data[0] == 'p') {
        std::ofstream(scratch(), std::ios::binary | std::ios::trunc) << rest;
        read = readQtiPackage(scratch(), limits);
        fs::remove(scratch());
    } else {
        read = readQtiItem("fuzz.xml", rest, limits);
    }
    const Mapped mapped = mapToBank(read, "fuzz");
    if (mapped.bank.questions.size() + static_cast<std::size_t>(mapped.refused) < read.items.size())
        std::abort(); // an item neither mapped nor refused: dropped silently
    for (const ReadItem& item : read.items)
        if (item.picture && (item.picture->bytes.size() > limits.maxPictureBytes
                             || item.picture->name.find('/') != std::string::npos))
            std::abort();
    return 0;
}
