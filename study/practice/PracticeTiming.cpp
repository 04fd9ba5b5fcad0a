#include "study/practice/PracticeTiming.h"

#include <cstdint>

namespace norvane::study::practice {

int practiceMinutes(const app::EditionProfile& profile, int questions)
{
    if (questions <= 0 || profile.questionsPerExam <= 0)
        return 0;
    // Whole numbers throughout: minutes × n over the exam's questions, rounded up.
    const std::int64_t scaled = static_cast<std::int64_t>(profile.timeLimitMinutes) * questions;
    return static_cast<int>((scaled + profile.questionsPerExam - 1) / profile.questionsPerExam);
}

} // namespace norvane::study::practice
