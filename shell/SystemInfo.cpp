/*
 * Reads a value from the system registry and uses it to start the system-information tool, or
 * shows a single message when that fails. GetKeyValue opens a key and queries the value into a
 * fixed 1024-byte buffer. It turns a string or 32-bit number value into text, and OpenKey closes
 * the key on every exit path. StartSysInfo first tries a full path value. Only when that value
 * cannot be read does it try a folder value, to which it appends the program's file name.
 */
#include "shell/SystemInfo.h"

#include "ui/MessageService.h"
#include "ui/ProgramStarter.h"

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace norvane::shell {

namespace {

constexpr std::size_t kValueBufferSize = 1024;

// Closes the key however the lookup ends.
class OpenKey {
public:
    // Takes an already opened key and closes it in its destructor, on normal returns and thrown
    // exceptions alike. Copying is disabled so the key is closed exactly once.
    OpenKey(ui::SystemRegistry& registry, ui::SystemRegistry::Key key) : registry_(registry), key_(key) {}
    ~OpenKey() { registry_.closeKey(key_); }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

private:
    ui::SystemRegistry& registry_;
    ui::SystemRegistry::Key key_;
};

// Reads the first four bytes as a little-endian number. For example, bytes 1, 2, 0, 0 give (2 <<
// 8) | 1 = 513.
std::string numberText(const std::vector<char>& buffer)
{
    // A 32-bit number is stored low byte first.
    std::uint32_t number = 0;
    for (int i = 3; i >= 0; --i)
        number = (number << 8) | static_cast<unsigned char>(buffer[static_cast<std::size_t>(i)]);
    return std::to_string(number);
}

} // namespace

bool GetKeyValue(ui::SystemRegistry& registry, ui::RegistryRoot root, const std::string& keyName,
                 const std::string& valueName, std::string& text)
{
    const std::optional<ui::SystemRegistry::Key> key = registry.openKey(root, keyName, ui::kRegistryReadAccess);
    // Clears text on every false return, so the caller never reads a leftover value.
    if (!key) {
        text.clear();
        return false;
    }
    OpenKey closer(registry, *key);

    std::vector<char> buffer(kValueBufferSize, '\0');
    const std::optional<ui::SystemRegistry::Query> query = registry.queryValue(*key, valueName, buffer);
    // A reported size larger than the buffer means the value did not fit, and it is treated as
    // unreadable.
    if (!query || query->size > buffer.size()) {
        text.clear();
        return false;
    }
    // An empty value throws, which StartSysInfo catches. The check also keeps buffer[length - 1]
    // below from indexing with a wrapped size.
    if (query->size == 0)
        throw std::runtime_error("the registry value " + valueName + " is empty");

    // The value ends with a zero character when it is a string; it is no part of the text.
    std::size_t length = query->size;
    // A five-character string stored with its terminator reports size 6, which gives length 5.
    if (buffer[length - 1] == '\0')
        --length;

    // Other types, and numbers shorter than four bytes, leave text as the caller passed it and
    // still return true.
    if (query->type == ui::kRegistryString)
        text.assign(buffer.data(), length);
    else if (query->type == ui::kRegistryNumber && query->size >= 4)
        text = numberText(buffer);
    return true;
}

void StartSysInfo(ui::SystemRegistry& registry, ui::ProgramStarter& programs, ui::MessageService& messages)
{
    try {
        std::string found;
        if (GetKeyValue(registry, ui::RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
                        found)) {
            // A path that reads but fails to start does not fall back to the folder value; it goes
            // straight to the message.
            if (programs.start(found, {}))
                return;
        } else if (GetKeyValue(registry, ui::RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location",
                               "MSINFO", found)) {
            // The folder value names a directory, so the file name is appended and the result must
            // exist as a regular file before it is started.
            const std::filesystem::path tool = std::filesystem::path(found) / "MSINFO32.EXE";
            std::error_code error;
            if (std::filesystem::is_regular_file(tool, error) && programs.start(tool.string(), {}))
                return;
        }
    } catch (const std::exception&) {
        // Every failure of the search ends in the one message below.
    }
    // Reached on every path that did not start the tool, including any exception caught above.
    messages.show(kSystemInfoUnavailable, ui::MessageButtons::Ok, ui::MessageIcon::None);
}

} // namespace norvane::shell
