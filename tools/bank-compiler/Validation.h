#pragma once
// The content checks that keep a built store sound for the programs: every bank the size of an
// exam, every question with four answers and a key that fits its type, every category used.
// Problems that only spoil the looks (texts too long for their box) are warnings.
#include "tools/bank-compiler/BankSource.h"
#include "tools/bank-compiler/Diagnostics.h"

#include <filesystem>
#include <string>

namespace norvane::tools {

// What the edition being built asks of its sources.
struct EditionShape {
    std::string edition;
    std::string subjectFolder; // the folder of bank sources the edition is built from
    int bankCount = 1;
    int questionsPerExam = 0;
};

inline constexpr int kMaxCategories = 10;
// A question offers two to four answers: the question windows show four places, and a
// question of two or three leaves the rest blank.
inline constexpr int kFewestAnswers = 2;
inline constexpr int kMostAnswers = 4;
// Beyond these lengths (in characters) a text no longer fits its box in the question windows.
inline constexpr int kQuestionFitsChars = 600;
inline constexpr int kAnswerFitsChars = 200;
inline constexpr int kExplanationFitsChars = 900;

inline const std::string kSingleAnswer = "single_answer";
inline const std::string kMultipleAnswer = "multiple_answer";

// Characters as the windows count them, not bytes: UTF-8 continuation bytes are skipped.
long long characterCount(const std::string& text);

void validateEdition(const EditionSources& sources, const EditionShape& shape, Diagnostics& diagnostics);

// The exhibit's file, resolved against the subject folder.
std::filesystem::path exhibitSourcePath(const EditionSources& sources, const QuestionSource& question);
// The name under which the exhibit is stored beside the store: "exhibits/<name>.png".
std::string exhibitStoredName(const QuestionSource& question);

} // namespace norvane::tools
