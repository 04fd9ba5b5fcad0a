#pragma once
// Where the user's own banks live in the program's per-user folder (its working folder):
//   banks/<folder>/bank.mdb     the store, one bank (RAV_Exam1 and its key RAV_Exam11)
//   banks/<folder>/exhibits/    its pictures
//   banks/<folder>/bank.conf    the settings the profile is made from
// The score history and the timing settings sit in the working folder, one for all banks.
#include "custom/BankSettings.h"

#include <filesystem>
#include <string>
#include <vector>

namespace norvane::custom {

inline constexpr const char* kBanksFolder = "banks";
inline constexpr const char* kStoreName = "bank.mdb";
inline constexpr const char* kSettingsName = "bank.conf";
inline constexpr const char* kExhibitsFolder = "exhibits";

// The store's name relative to the working folder, as the profile names it.
std::string storeFileName(const std::string& folder);
std::filesystem::path bankPath(const std::filesystem::path& workDir, const std::string& folder);

// A bank found in the working folder: its folder's name and settings, or why it cannot be used.
struct InstalledBank {
    std::string folder;
    BankSettings settings;
    std::string problem; // "": usable
};

// Every bank folder, by name; folders being imported (a leading dot) are not banks.
std::vector<InstalledBank> listBanks(const std::filesystem::path& workDir);

// A folder name for a new bank named `name`: its plain letters and digits, made unique among
// the folders that are there.
std::string newFolderName(const std::filesystem::path& workDir, const std::string& name);

} // namespace norvane::custom
