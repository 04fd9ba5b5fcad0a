#pragma once
// Banks as the project's own YAML sources (banks/README.md): a folder with `categories.yaml`,
// one bank file per bank and the pictures under `exhibits/`.
#include "interchange/Limits.h"
#include "interchange/Model.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace norvane::interchange {

// A bank source that cannot be read: the message is "FILE:LINE: reason".
class BankSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the banks into `folder`, which must be new or empty: `categories.yaml` with every
// category of the banks in first-use order, `<bank name>.yaml` for each bank, and each picture as
// `exhibits/<its name>` (a name made plain and unique; one file for pictures that are the same).
// Returns the bank files written, in order. Throws std::runtime_error when a file cannot be
// written; nothing is written outside `folder`.
std::vector<std::filesystem::path> writeBankSources(const std::vector<Bank>& banks,
                                                    const std::filesystem::path& folder);

// Reads one bank file (a list of questions, or a demo bank taking chosen questions of another
// file of the folder) with the `categories.yaml` and exhibits of its folder. The bank's
// categories are the folder's, in catid order; its name is the file's base name.
Bank readBankSource(const std::filesystem::path& bankFile, const Limits& limits = {});

} // namespace norvane::interchange
