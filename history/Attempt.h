#pragma once
// One scored exam as the history keeps it: when, which program and exam, who, the score against
// the pass mark, the time the countdown ran and how the exam was timed, and per category and per
// question what happened.
#include "app/AttemptTiming.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace norvane::history {

struct CategoryResult {
    int category = 0;        // the category's number (its row in cat, from 0)
    std::string description;
    int questions = 0;       // the working table's rows of the category
    int correct = 0;
    int percent = 0;
};

struct QuestionResult {
    std::int64_t questionId = 0;
    int category = 0;
    std::string answer;      // the options marked, as "1,3"; empty when none was
    bool right = false;
    bool marked = false;     // marked for review when the attempt was scored
};

// What an attempt was: an exam of the edition's draw, or a practice set of chosen questions.
inline constexpr const char* kExamKind = "exam";
inline constexpr const char* kPracticeKind = "practice";

struct Attempt {
    std::int64_t id = 0;     // given by the history when the attempt is kept
    std::int64_t takenUtc = 0; // seconds since 1970, UTC
    std::string program;
    int exam = 0;            // the bank
    std::string candidate;
    int score = 0;
    int passMark = 0;
    bool passed = false;
    int questions = 0;
    std::int64_t secondsUsed = 0;
    std::string kind = kExamKind;
    // None for an attempt kept before the history knew the timing.
    std::optional<app::AttemptTiming> timing;
    std::vector<CategoryResult> categories;
    std::vector<QuestionResult> answers;
};

} // namespace norvane::history
