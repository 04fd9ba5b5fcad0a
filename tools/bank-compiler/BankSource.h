#pragma once
// The bank sources as read from their YAML files, every value with the line it stands on, so
// that the checks can point at the exact place of a fault.
#include <filesystem>
#include <string>
#include <vector>

namespace norvane::tools {

template <typename T>
struct Located {
    T value{};
    int line = 0; // 1-based
};

struct QuestionSource {
    std::filesystem::path file;
    int line = 0; // the line of the question's entry
    Located<long long> id;
    Located<long long> category;
    Located<std::string> type;
    Located<std::string> question;
    int answersLine = 0;
    std::vector<Located<std::string>> answers;
    int correctLine = 0;
    std::vector<Located<long long>> correct; // 1-based positions as written
    Located<std::string> explanation;
    Located<std::string> exhibit; // relative to the subject folder; empty: none
};

struct BankSource {
    std::filesystem::path file; // the bank file the edition names (for a demo bank: the demo file)
    int line = 0;               // the line of its `questions:` (or `ids:`) entry
    std::vector<QuestionSource> questions;
};

struct CategorySource {
    std::filesystem::path file;
    int line = 0; // the line of `categories:`
    std::vector<Located<std::string>> names; // in catid order
};

struct TestInformationSource {
    int line = 0; // the line of `test_information:`
    Located<std::string> testName;
    Located<std::string> authorName;
    Located<std::string> copyrightDate;
    Located<std::string> testDescription;
    Located<std::string> testDisclaimer;
    Located<std::string> numberOfQuestions;
};

struct EditionSource {
    std::filesystem::path file;
    Located<std::string> subject;
    int banksLine = 0;
    std::vector<Located<std::string>> banks; // bank file names within the subject folder
    TestInformationSource testInformation;
};

// Everything one edition is built from.
struct EditionSources {
    EditionSource edition;
    std::filesystem::path subjectFolder;
    CategorySource categories;
    std::vector<BankSource> banks; // in the edition's order: bank 1, 2, 3
};

} // namespace norvane::tools
