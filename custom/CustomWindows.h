#pragma once
// The windows of the program on the user's own banks: its main window (under the main
// window's name, in place of the shipped editions'), the import and the choice of banks.
#include <filesystem>

namespace norvane::app {
class AppContext;
}

namespace norvane::custom {

class Shelf;

inline constexpr const char* kImportWindow = "frmImport"; // the main window's Study menu, Open Question Bank
inline constexpr const char* kBanksWindow = "frmBanks";   // the main window's Study menu, Banks

void registerCustomWindows(app::AppContext& context, Shelf& shelf);

// Opens `file` for import: its preview and settings, or the one message saying why it cannot be
// imported.
void openForImport(app::AppContext& context, const std::filesystem::path& file);

} // namespace norvane::custom
