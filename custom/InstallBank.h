#pragma once
// Compiles an imported bank into the per-user folder: the store, its pictures and its settings
// are written in a folder of their own under a temporary name, synced, and only then renamed to
// the bank's folder, so a refused or failed import leaves the folder as it was.
#include "custom/BankSettings.h"
#include "custom/ImportPreview.h"
#include "store/DiskSteps.h"

#include <filesystem>
#include <string>

namespace norvane::custom {

// Returns the new bank's folder name (BankFolders.h). Throws CustomBankError with the one
// message to show (the file, the reason, "Nothing was changed.") when the settings make no
// exam or anything cannot be written.
std::string installBank(const ImportPreview& preview, const BankSettings& settings, const std::filesystem::path& workDir,
                        store::DiskSteps& disk);
std::string installBank(const ImportPreview& preview, const BankSettings& settings,
                        const std::filesystem::path& workDir);

// Puts a new version of the bank in `folder` (a changed file imported again) in its place: its
// questions keep their numbers where their text is unchanged, so the score history goes on
// matching them; the new version takes the place of the earlier one in one step. Throws as
// installBank does, the earlier version then left as it was.
void replaceBank(const ImportPreview& preview, const BankSettings& settings, const std::filesystem::path& workDir,
                 const std::string& folder, store::DiskSteps& disk);
void replaceBank(const ImportPreview& preview, const BankSettings& settings, const std::filesystem::path& workDir,
                 const std::string& folder);

// Removes the bank's folder: renamed out of the banks first (one step: the bank is there or
// gone), then deleted. Throws CustomBankError with the message to show when it cannot be.
void removeBank(const std::filesystem::path& workDir, const std::string& folder, store::DiskSteps& disk);
void removeBank(const std::filesystem::path& workDir, const std::string& folder);

} // namespace norvane::custom
