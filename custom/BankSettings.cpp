/*
 * Writes, reads and checks bank.conf. The file is a fixed header line followed by key=value lines.
 * settingsText writes exactly the keys parseSettings reads, escaping values so each stays on one
 * line. parseSettings fills a BankSettings and then rejects it through settingsProblem.
 * readSettingsFile caps the file size before parsing. defaultSettings builds a new bank's values
 * from defaultMinutes and fillTexts.
 */
#include "custom/BankSettings.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace norvane::custom {

namespace {

constexpr const char* kHeader = "norvane-bank 1";
constexpr std::size_t kMostSettingsBytes = 1 << 20;

// One value a line: line breaks and backslashes escaped.
std::string escaped(const std::string& value)
{
    // Example: a name holding a line break, "a" newline "b", is written as the four characters a,
    // backslash, n, b.
    std::string out;
    for (char c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string unescaped(const std::string& value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A lone backslash at the very end is kept as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        // "\\" gives one backslash. Any other escaped character stands for itself, so "\t" gives
        // "t".
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

bool toNumber(const std::string& text, int& number)
{
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, number);
    // The whole text must be the number. "12 ", "+12", "" and values outside int's range all fail.
    return error == std::errc() && at == end;
}

} // namespace

int defaultMinutes(int questions)
{
    // 1.125 = 9/8, in whole numbers so that no rounding of a fraction decides.
    return questions <= 0 ? 1 : (questions * 9 + 7) / 8;
}

void fillTexts(BankSettings& s)
{
    // All three texts are overwritten, so any edits to them are lost whenever this runs.
    s.scoreSheetTitle = s.name;
    const std::string q = std::to_string(s.questionsPerExam), m = std::to_string(s.minutes);
    s.aboutText = "Your own question bank \"" + s.name + "\": each exam draws " + q + " of its "
        + std::to_string(s.bankQuestions) + " questions, to be answered in " + m + " minutes or less.";
    s.informationText = "An exam of " + q + " questions drawn from \"" + s.name + "\" ("
        + std::to_string(s.bankQuestions) + " questions in " + std::to_string(s.categories.size())
        + (s.categories.size() == 1 ? " category" : " categories") + "), " + m + " minutes, pass mark "
        + std::to_string(s.passMark) + "/1000.";
}

BankSettings defaultSettings(const std::string& name, int bankQuestions, std::vector<std::string> categories)
{
    BankSettings s;
    s.name = name;
    s.bankQuestions = bankQuestions;
    // A bank of 200 gives 80 questions and 90 minutes. An empty bank gives 0 questions, which
    // settingsProblem then rejects.
    s.questionsPerExam = std::min(bankQuestions, kDefaultMostQuestions);
    s.minutes = defaultMinutes(s.questionsPerExam);
    s.passMark = kDefaultPassMark;
    s.categories = std::move(categories);
    fillTexts(s);
    return s;
}

// The checks run in order and only the first problem found is returned.
std::string settingsProblem(const BankSettings& s)
{
    if (s.name.empty())
        return "the bank has no name";
    if (s.bankQuestions < 1)
        return "the bank holds no question";
    // The exam may not draw more questions than the bank holds; bankQuestions comes from the same
    // settings.
    if (s.questionsPerExam < 1 || s.questionsPerExam > s.bankQuestions)
        return "an exam must have 1 to " + std::to_string(s.bankQuestions) + " questions (the bank's size), not "
            + std::to_string(s.questionsPerExam);
    if (s.minutes < 1 || s.minutes > kMostMinutes)
        return "the time must be 1 to " + std::to_string(kMostMinutes) + " minutes, not " + std::to_string(s.minutes);
    if (s.passMark < 0 || s.passMark > 1000)
        return "the pass mark must be 0 to 1000, not " + std::to_string(s.passMark);
    if (s.categories.empty() || s.categories.size() > static_cast<std::size_t>(kMostCategories))
        return "a bank has 1 to " + std::to_string(kMostCategories) + " categories, not "
            + std::to_string(s.categories.size());
    return {};
}

std::string settingsText(const BankSettings& s)
{
    std::ostringstream out;
    out << kHeader << "\n";
    out << "name=" << escaped(s.name) << "\n";
    out << "questions_per_exam=" << s.questionsPerExam << "\n";
    out << "minutes=" << s.minutes << "\n";
    out << "pass_mark=" << s.passMark << "\n";
    out << "score_sheet_title=" << escaped(s.scoreSheetTitle) << "\n";
    out << "about=" << escaped(s.aboutText) << "\n";
    out << "information=" << escaped(s.informationText) << "\n";
    out << "source=" << escaped(s.sourceFile.string()) << "\n";
    // Categories are written last, one line each in catid order, and parsing appends them in the
    // order read.
    out << "bank_questions=" << s.bankQuestions << "\n";
    for (const std::string& category : s.categories)
        out << "category=" << escaped(category) << "\n";
    return out.str();
}

BankSettings parseSettings(const std::string& text, const std::filesystem::path& file)
{
    std::istringstream in(text);
    std::string line;
    int lineNumber = 1;
    auto fail = [&](const std::string& why) -> CustomBankError {
        return CustomBankError(file.string() + ":" + std::to_string(lineNumber) + ": " + why);
    };
    if (!std::getline(in, line) || line != kHeader)
        throw fail("not the settings of a question bank");
    BankSettings s;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            throw fail("a line without '='");
        const std::string key = line.substr(0, equals);
        const std::string value = unescaped(line.substr(equals + 1));
        // Each numeric key is mapped to its field, so all four share one parse and one error path.
        int* number = key == "questions_per_exam" ? &s.questionsPerExam
            : key == "minutes"                    ? &s.minutes
            : key == "pass_mark"                  ? &s.passMark
            : key == "bank_questions"             ? &s.bankQuestions
                                                  : nullptr;
        if (number) {
            if (!toNumber(value, *number))
                throw fail(key + " is not a whole number");
        } else if (key == "name") {
            s.name = value;
        } else if (key == "score_sheet_title") {
            s.scoreSheetTitle = value;
        } else if (key == "about") {
            s.aboutText = value;
        } else if (key == "information") {
            s.informationText = value;
        } else if (key == "source") {
            s.sourceFile = value;
        } else if (key == "category") {
            // A repeated scalar key keeps its last value, while repeated category lines add up.
            s.categories.push_back(value);
        }
        // Keys of a later version are left alone.
    }
    // Validation happens only after every line is read, so key order does not matter. A missing
    // numeric key keeps its default of 0 and is rejected here.
    if (const std::string problem = settingsProblem(s); !problem.empty())
        throw CustomBankError(file.string() + ": " + problem);
    return s;
}

BankSettings readSettingsFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw CustomBankError(file.string() + ": the bank's settings cannot be read");
    // Reading one byte past the cap is how a file of exactly 1 MiB is told apart from a larger
    // one.
    std::string text(kMostSettingsBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // gcount gives the bytes actually read, which trims the buffer to the file's real length.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMostSettingsBytes)
        throw CustomBankError(file.string() + ": the bank's settings are too large");
    return parseSettings(text, file);
}

} // namespace norvane::custom
