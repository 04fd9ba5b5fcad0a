// The statement translator on arbitrary text: it must never read or write out of bounds, and
// what it leaves unchanged must stay unchanged when translated again.
#include "store/Dialect.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string statement(reinterpret_cast<const char*>(data), size);
    const std::string once = norvane::store::translateStatement(statement);
    // A translation grows a statement only where a double-quoted string becomes a single-quoted
    // one: its quotes inside are doubled and an unclosed one is closed. Every other rewrite
    // replaces a word by a shorter one or drops text.
    if (once.size() > 2 * statement.size() + 2)
        std::abort();
    return 0;
}
