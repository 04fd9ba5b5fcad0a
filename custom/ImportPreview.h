#pragma once
// A file of the user's, read for import: the questions it gives, the items refused (with their
// line and reason) and the warnings, or why it cannot be a bank at all. Reading writes nothing.
#include "interchange/Model.h"

#include <filesystem>
#include <string>
#include <vector>

namespace norvane::custom {

struct ImportPreview {
    std::filesystem::path file;
    std::string format;      // "gift", "qti", ... ; empty when not told
    interchange::Bank bank;  // the questions that will be imported
    std::vector<interchange::Problem> problems; // refusals and warnings, in the file's order
    int refused = 0;
    int warnings = 0;
    std::string fault; // not empty: nothing of the file can be imported, and why

    bool importable() const { return fault.empty(); }
};

ImportPreview previewImport(const std::filesystem::path& file);

// The one message for a refused file: the file, the reason, and its first problems.
std::string refusalMessage(const ImportPreview& preview);

} // namespace norvane::custom
