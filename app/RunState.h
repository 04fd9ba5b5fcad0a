#pragma once
// The process-wide values through which the windows hand the candidate's choices to each
// other. One instance per running program, held by the application context.
#include "app/AttemptTiming.h"
#include "app/EditionProfile.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace norvane::app {

struct RunState {
    int examCode = 0;          // 0 none; 1..3 exam on a bank; 11, 22, 33 review of a bank
    int wrongReviewCode = 0;   // bank whose wrong-answers window is loaded; 0 none
    std::string candidateName;
    int questionNumber = 0;
    int passScore = 0;
    int examMinutes = 0;
    int examQuestionCount = 0;
    std::string exhibitPath;   // picture of the question on screen; empty: none
    // Seconds the countdown ran in the exam just ended, handed on by EndExam for the score
    // history; not one of the values Exit resets.
    long long examSecondsUsed = 0;
    // The answers on show when the exam ended that could not be written (a full disk), handed
    // by EndExam to the score sheet, which counts them from memory and says so; empty when
    // every answer reached the store. Not one of the values Exit resets: the sheet takes it.
    struct UnsavedAnswers {
        long long questionId = 0;
        std::array<bool, 4> marks{};
        std::string problem; // why they could not be written, in the candidate's words
    };
    std::optional<UnsavedAnswers> unsavedAnswers;
    // How that exam was timed, handed on the same way.
    AttemptTiming examTiming;
};

// ExamMinutes := the edition's time limit. The countdown calls it at every tick.
void SetExamMinutes(RunState& run, const EditionProfile& profile);

// Where SetScoreTitle writes: the score sheet's exam-title and pass-mark labels.
struct ScoreTitleLabels {
    std::function<void(const std::string&)> setExamTitle;
    std::function<void(const std::string&)> setPassScore;
};

// Sets the exam title, then PassScore from the pass mark, then the pass-mark line ("700/1000").
void SetScoreTitle(RunState& run, const EditionProfile& profile, const ScoreTitleLabels& labels);

} // namespace norvane::app
