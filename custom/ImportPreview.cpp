/*
 * Reads a user's file into an ImportPreview without writing anything. previewImport first checks
 * for a zip package and otherwise reads the file up to the size limit and detects its format; the
 * reader's result is then mapped into a bank plus problems. Unknown formats, unreadable content
 * and thrown exceptions all become the preview's fault. When none arises, tidy orders the problems
 * and drops empty categories before the last checks on questions and category count.
 * refusalMessage turns a faulty preview into the one text shown to the user.
 */
#include "custom/ImportPreview.h"

#include "custom/BankSettings.h"
#include "interchange/Formats.h"
#include "interchange/Mapping.h"
#include "interchange/SafeFiles.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace norvane::custom {

namespace fs = std::filesystem;
using namespace norvane::interchange;

namespace {

// The most error problems refusalMessage lists; warnings are never listed.
constexpr std::size_t kProblemsInMessage = 3;

bool isZip(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    // Fewer than four bytes read is never a zip, so a short or unopenable file falls through to
    // format detection.
    return in.gcount() == 4 && std::string(magic, 4) == std::string("PK\x03\x04", 4);
}

// Orders the problems and leaves out categories no question is in.
void tidy(ImportPreview& preview)
{
    // The file's own problems first, then every item's in the order of the file.
    std::stable_sort(preview.problems.begin(), preview.problems.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
    // Categories no question is left in would be empty sections of the score sheet.
    std::vector<std::string> used;
    for (const std::string& category : preview.bank.categories)
        for (const Question& q : preview.bank.questions)
            if (q.category == category) {
                used.push_back(category);
                break;
            }
    preview.bank.categories = std::move(used);
}

} // namespace

ImportPreview previewImport(const fs::path& file)
{
    ImportPreview preview;
    preview.file = file;
    const Limits limits;
    try {
        // A package is read entry by entry from the zip itself; anything else whole, bounded.
        const bool zip = isZip(file);
        // A package passes on only its signature: readFormat reads the zip itself from the path.
        const std::string bytes = zip ? std::string("PK\x03\x04", 4) : readRegularFile(file, limits.maxFileBytes);
        const std::optional<Format> format = zip ? Format::Qti : detectFormat(bytes);
        if (!format) {
            preview.fault = "it is not a question bank in any format this program reads (Aiken, GIFT, Moodle XML, "
                            "QTI, CSV)";
            return preview;
        }
        preview.format = formatName(*format);
        const ReadResult read = readFormat(*format, file, bytes, limits);
        Mapped mapped = mapToBank(read, file.stem().string());
        preview.bank = std::move(mapped.bank);
        preview.problems = std::move(mapped.problems);
        preview.refused = mapped.refused;
        preview.warnings = mapped.warnings;
        // Problems and counts are copied before this check, so an unreadable file still carries
        // what its reader reported.
        if (!read.readable) {
            preview.fault = "it is not a question bank in " + preview.format;
            return preview;
        }
    } catch (const std::exception& failure) {
        preview.fault = failure.what();
        return preview;
    }
    tidy(preview);
    // Checked after tidy, so only categories holding a question count: a file naming many
    // categories but filling five is checked as five.
    if (preview.bank.questions.empty())
        preview.fault = "none of its questions can be imported";
    else if (preview.bank.categories.size() > static_cast<std::size_t>(kMostCategories))
        preview.fault = "it has " + std::to_string(preview.bank.categories.size()) + " categories; a bank may have 1 to "
            + std::to_string(kMostCategories);
    return preview;
}

std::string refusalMessage(const ImportPreview& preview)
{
    std::string text = "Could not import \"" + preview.file.string() + "\": " + preview.fault + ".";
    std::size_t shown = 0;
    for (const Problem& problem : preview.problems) {
        if (problem.kind != Problem::Kind::Error)
            continue;
        // Only errors reach this count; with five errors the fourth meets shown == 3 and ends the
        // loop, so three are listed.
        if (shown++ == kProblemsInMessage)
            break;
        text += "\n" + problemText(problem);
    }
    return text + "\nNothing was changed.";
}

} // namespace norvane::custom
