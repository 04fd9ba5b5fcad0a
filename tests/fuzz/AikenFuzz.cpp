// The Aiken reader and the mapping on arbitrary bytes, then the writer on what was mapped: none
// may crash, hang or read past what it was given.
#include "interchange/Aiken.h"
#include "interchange/Mapping.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace norvane::interchange;
    Limits limits;
    limits.maxItems = 200;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Mapped mapped = mapToBank(readAiken("fuzz", bytes, limits), "fuzz");
    (void)writeAiken(mapped.bank);
    return 0;
}
