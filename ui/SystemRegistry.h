#pragma once
// The system's registry of settings, as far as the About box's System Info asks it: open a key
// for reading, read one value (its type, its bytes and their size), close the key. Where no
// such registry exists a backend answers the lookups it can from the platform's own means.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace norvane::ui {

enum class RegistryRoot { LocalMachine };

// Value types as the registry reports them.
inline constexpr std::uint32_t kRegistryString = 1;
inline constexpr std::uint32_t kRegistryNumber = 4; // a 32-bit number, low byte first
// Read access only: a lookup needs no more, and wider rights fail for ordinary users.
inline constexpr std::uint32_t kRegistryReadAccess = 0x20019;

class SystemRegistry {
public:
    using Key = std::uint64_t;
    struct Query {
        std::uint32_t type = 0;
        std::uint32_t size = 0; // bytes written into the buffer
    };

    virtual ~SystemRegistry() = default;
    // nullopt when the key does not exist or cannot be opened with that access.
    virtual std::optional<Key> openKey(RegistryRoot root, const std::string& keyName, std::uint32_t access) = 0;
    // Copies the value into `buffer` (at most its size) and tells its type and size;
    // nullopt when there is no such value or it does not fit.
    virtual std::optional<Query> queryValue(Key key, const std::string& valueName, std::vector<char>& buffer) = 0;
    virtual void closeKey(Key key) = 0;
};

} // namespace norvane::ui
