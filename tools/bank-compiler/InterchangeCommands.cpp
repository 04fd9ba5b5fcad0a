/*
 * Implements the tool's import and export commands. Import reads each given file, takes or detects
 * its format, maps it to a bank, and writes every non-empty bank as YAML sources into a new or
 * empty folder. Export reads one YAML bank source and writes it in the named format. Both share
 * parse for arguments, report problems on err and counts on out. Both return 2 on usage or write
 * failures, 1 when questions were lost or nothing was written, and 0 otherwise.
 */
#include "tools/bank-compiler/InterchangeCommands.h"

#include "interchange/BankYaml.h"
#include "interchange/Formats.h"
#include "interchange/Mapping.h"
#include "interchange/SafeFiles.h"

#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <optional>

namespace norvane::tools {

namespace fs = std::filesystem;
using namespace norvane::interchange;

namespace {

constexpr const char* kImportUsage =
    "usage: bank-compiler import [--format aiken|gift|moodle-xml|qti|csv] FILE... -o FOLDER [--strict]\n";
constexpr const char* kExportUsage =
    "usage: bank-compiler export --format aiken|gift|moodle-xml|qti|csv SOURCE.yaml -o FILE\n";

struct Options {
    std::optional<Format> format;
    bool formatGiven = false;
    std::vector<std::string> files;
    std::string output;
    bool strict = false;
};

// --format and -o consume the next argument and fail when it is missing; a repeated option keeps
// its last value. --strict is accepted only when allowStrict, so for export it falls into the
// unknown-option case. Success needs at least one file and an output.
bool parse(const std::vector<std::string>& arguments, bool allowStrict, Options& options, std::ostream& err)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--format" || a == "-o") {
            if (i + 1 >= arguments.size())
                return false;
            // The value is taken as is, so "-o --strict" names an output called --strict.
            const std::string& value = arguments[++i];
            if (a == "-o") {
                options.output = value;
                continue;
            }
            options.formatGiven = true;
            options.format = formatNamed(value);
            if (!options.format) {
                err << "bank-compiler: unknown format '" << value << "': choose aiken, gift, moodle-xml, qti or csv\n";
                return false;
            }
        } else if (a == "--strict" && allowStrict) {
            options.strict = true;
        } else if (!a.empty() && a[0] == '-') {
            return false;
        } else {
            options.files.push_back(a);
        }
    }
    return !options.files.empty() && !options.output.empty();
}

// The first bytes of a file, to tell a zip package without reading it whole.
std::string head(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // Reads up to four bytes. A shorter file gives fewer, and a file that cannot be opened gives
    // none, so neither matches the zip signature.
    std::string bytes(4, '\0');
    in.read(bytes.data(), 4);
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// An output folder must be new or empty, so that an import never replaces anything.
std::string folderFault(const fs::path& folder)
{
    struct stat st {};
    // lstat does not follow a link, so a link to a folder is refused rather than written through.
    // A path that does not exist is no fault.
    if (::lstat(folder.c_str(), &st) != 0)
        return {};
    std::error_code ec;
    if (!S_ISDIR(st.st_mode))
        return "is not a folder (or is a link to one)";
    if (!fs::is_empty(folder, ec))
        return "is not empty; choose a new or empty folder so that nothing there is replaced";
    return {};
}

} // namespace

int runImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    Options options;
    if (!parse(arguments, true, options, err)) {
        err << kImportUsage;
        return 2;
    }
    // The folder is checked before any input is read.
    if (const std::string fault = folderFault(options.output); !fault.empty()) {
        err << options.output << ": error: " << fault << "\n";
        return 2;
    }
    const Limits limits;
    std::vector<Bank> banks;
    int imported = 0, refused = 0, warnings = 0, unreadable = 0;
    for (const std::string& name : options.files) {
        const fs::path file(name);
        std::string bytes;
        std::optional<Format> format = options.format;
        try {
            // A package is read entry by entry from the zip itself; anything else whole, bounded.
            const bool zip = head(file) == std::string("PK\x03\x04", 4);
            if (!zip || (format && *format != Format::Qti))
                bytes = readRegularFile(file, limits.maxFileBytes);
            else
                bytes = head(file);
            // Detection works on the bytes just read, so for a zip it sees only the signature.
            if (!format)
                format = detectFormat(bytes);
            if (!format) {
                err << name << ": error: not a question bank in any format this reads (Aiken, GIFT, Moodle XML, "
                               "QTI, CSV); name one with --format\n";
                ++unreadable;
                continue;
            }
            ReadResult read = readFormat(*format, file, bytes, limits);
            Mapped mapped = mapToBank(read, file.stem().string());
            // Mapping problems are printed even for a file then found unreadable.
            for (const Problem& problem : mapped.problems)
                err << problemText(problem) << "\n";
            if (!read.readable) {
                err << name << ": error: not a question bank in " << formatName(*format) << "\n";
                ++unreadable;
                continue;
            }
            imported += static_cast<int>(mapped.bank.questions.size());
            refused += mapped.refused;
            warnings += mapped.warnings;
            // A file whose questions were all refused adds no bank, but its refusals still count.
            if (!mapped.bank.questions.empty())
                banks.push_back(std::move(mapped.bank));
        } catch (const std::exception& e) {
            err << name << ": error: " << e.what() << "\n";
            ++unreadable;
        }
    }
    out << "imported " << imported << ", refused " << refused << ", warnings " << warnings << "\n";
    // The exit is 2 only when every file is unreadable, and the totals are printed first.
    if (unreadable == static_cast<int>(options.files.size()))
        return 2;
    const bool someLost = refused > 0 || unreadable > 0;
    // With --strict, any refused or unreadable input means nothing is written and the exit is 1.
    // Having no bank to write does the same.
    if (banks.empty() || (options.strict && someLost)) {
        err << "bank-compiler: nothing written" << (banks.empty() ? "" : " (--strict: some questions were refused)")
            << "\n";
        return 1;
    }
    try {
        for (const fs::path& written : writeBankSources(banks, options.output))
            out << "wrote " << written.string() << "\n";
    } catch (const std::exception& e) {
        err << "bank-compiler: " << e.what() << "\n";
        return 2;
    }
    // The banks were written but some input was lost, so the exit is 1.
    return someLost ? 1 : 0;
}

int runExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    Options options;
    // Export needs exactly one source and an explicit format.
    if (!parse(arguments, false, options, err) || options.files.size() != 1 || !options.format) {
        err << kExportUsage;
        return 2;
    }
    try {
        const Bank bank = readBankSource(options.files.front());
        const std::vector<Problem> leftOut = writeFormat(*options.format, bank, options.output);
        for (const Problem& problem : leftOut)
            err << problemText(problem) << "\n";
        // The exported count is the bank's questions minus those left out: 20 questions with 3
        // left out prints "exported 17".
        out << "exported " << bank.questions.size() - leftOut.size() << ", left out " << leftOut.size() << "\n";
        return leftOut.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        err << "bank-compiler: " << e.what() << "\n";
        return 2;
    }
}

} // namespace norvane::tools
