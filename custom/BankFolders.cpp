/*
 * Locates the user's banks under the working folder, lists the installed ones, and picks a folder
 * name for a new bank. listBanks reads each folder's settings through readSettingsFile. A failure
 * becomes that bank's problem text rather than dropping the bank, so the caller still sees banks
 * that cannot be used. newFolderName checks which folders exist at the moment it is called.
 */
#include "custom/BankFolders.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace norvane::custom {

namespace fs = std::filesystem;

std::string storeFileName(const std::string& folder)
{
    return std::string(kBanksFolder) + "/" + folder + "/" + kStoreName;
}

fs::path bankPath(const fs::path& workDir, const std::string& folder)
{
    return workDir / kBanksFolder / folder;
}

std::vector<InstalledBank> listBanks(const fs::path& workDir)
{
    std::vector<InstalledBank> banks;
    std::error_code error;
    const fs::path root = workDir / kBanksFolder;
    // The error_code overloads mean a missing banks folder or a read failure ends the loop
    // quietly, returning whatever was found so far.
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // This skips dot names, plain files and symlinks. The separate symlink test is needed
        // because is_directory follows links.
        if (name.empty() || name[0] == '.' || !it->is_directory(error) || it->is_symlink(error))
            continue;
        InstalledBank bank{name, {}, {}};
        try {
            bank.settings = readSettingsFile(it->path() / kSettingsName);
            // This check runs only when the settings parsed, so a settings problem takes
            // precedence over a missing store.
            if (!fs::is_regular_file(it->path() / kStoreName))
                bank.problem = (it->path() / kStoreName).string() + ": the bank's question file is missing";
        } catch (const CustomBankError& failure) {
            bank.problem = failure.what();
        }
        banks.push_back(std::move(bank));
    }
    // Directory order is unspecified, so the list is sorted by folder name to give a stable order.
    std::sort(banks.begin(), banks.end(),
              [](const InstalledBank& a, const InstalledBank& b) { return a.folder < b.folder; });
    return banks;
}

std::string newFolderName(const fs::path& workDir, const std::string& name)
{
    std::string base;
    // Example: "My Bank 2!" becomes "my-bank-2-" here. Each run of other characters collapses to
    // one dash, and leading ones are never added.
    for (unsigned char c : name) {
        if (std::isalnum(c))
            base += static_cast<char>(std::tolower(c));
        else if (!base.empty() && base.back() != '-')
            base += '-';
        // The length is checked after appending, so base stops at 40 characters.
        if (base.size() >= 40)
            break;
    }
    while (!base.empty() && base.back() == '-')
        base.pop_back();
    if (base.empty())
        base = "bank";
    std::string folder = base;
    std::error_code error;
    // Tries base, then base-2, base-3 and so on. The symlink test also catches a dangling link,
    // which exists() reports as absent.
    for (int n = 2; fs::exists(bankPath(workDir, folder), error) || fs::is_symlink(bankPath(workDir, folder), error); ++n)
        folder = base + "-" + std::to_string(n);
    return folder;
}

} // namespace norvane::custom
