#pragma once
// The About box's System Info: find the system-information tool through the registry and
// start it, or say that it is unavailable.
#include "ui/SystemRegistry.h"

#include <string>

namespace norvane::ui {
class MessageService;
class ProgramStarter;
} // namespace norvane::ui

namespace norvane::shell {

inline constexpr const char* kSystemInfoUnavailable = "System Information Is Unavailable At This Time";

// Reads one registry value into `text`: a string as it is, a 32-bit number as its decimal
// digits; a value of another type leaves `text` as it was. False, with `text` emptied, when the
// key cannot be opened for reading or the value cannot be read. A value of size 0 is an error
// (std::runtime_error): there is not even its closing zero. The key is closed in every case.
bool GetKeyValue(ui::SystemRegistry& registry, ui::RegistryRoot root, const std::string& keyName,
                 const std::string& valueName, std::string& text);

// Starts the tool named by the first lookup, or else MSINFO32.EXE in the folder named by the
// second; every failure on the way, a failed start included, ends in the one message.
void StartSysInfo(ui::SystemRegistry& registry, ui::ProgramStarter& programs, ui::MessageService& messages);

} // namespace norvane::shell
