#pragma once
// What the user chose for one of their own banks, kept in `bank.conf` beside its store: the
// name, the exam's size, time and pass mark, the texts the windows show, and where the bank
// came from. The program's edition profile for the bank is made from it (CustomProfile.h).
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvane::custom {

inline constexpr int kMostCategories = 20;
inline constexpr int kDefaultPassMark = 700;
// An exam draws the whole bank by default, up to this many questions.
inline constexpr int kDefaultMostQuestions = 80;
inline constexpr int kMostMinutes = 24 * 60;

// A bank of the user's own that cannot be read, imported or removed; the message names the
// file and says why, ready to be shown.
class CustomBankError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BankSettings {
    std::string name;
    int questionsPerExam = 0;
    int minutes = 0;
    int passMark = kDefaultPassMark;
    std::string scoreSheetTitle;
    std::string aboutText;
    std::string informationText; // the test-information screen's description
    std::filesystem::path sourceFile; // the file imported, as a whole path
    int bankQuestions = 0;            // questions the store holds
    std::vector<std::string> categories; // in catid order
};

// 1.125 minutes a question, rounded up.
int defaultMinutes(int questions);

// The defaults for a bank of `bankQuestions` questions: the whole bank up to 80 an exam, the
// minutes for that many, a pass mark of 700, and texts that name the bank.
BankSettings defaultSettings(const std::string& name, int bankQuestions, std::vector<std::string> categories);

// The texts that follow from the name, size and time (title, About and information texts).
void fillTexts(BankSettings& settings);

// Why these settings cannot make an exam, or "" when they can.
std::string settingsProblem(const BankSettings& settings);

// The file's text, and back. Reading throws CustomBankError naming `file` when the text is not
// settings or makes no exam.
std::string settingsText(const BankSettings& settings);
BankSettings parseSettings(const std::string& text, const std::filesystem::path& file);
BankSettings readSettingsFile(const std::filesystem::path& file);

} // namespace norvane::custom
