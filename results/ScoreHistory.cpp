/*
 * Copies a score the sheet has worked out into a history record, with the bank, verdict, question
 * count and whether a practice run is active, and passes it to recordAttempt.
 */
#include "results/ScoreHistory.h"

#include "app/AppContext.h"
#include "history/RecordAttempt.h"

#include <string>

namespace norvane::results {

void keepInHistory(app::AppContext& context, const ScoreResult& result)
{
    history::ScoredExam exam;
    exam.bank = context.profile.isSingleBank() ? 1 : context.run.examCode;
    exam.score = result.score;
    exam.passed = result.passed;
    exam.questionCount = result.questionCount;
    exam.practice = context.practice.has_value();
    // Categories go in only when they were worked out; their slots hold decimal text, parsed back
    // to numbers here.
    if (result.categoriesShown)
        for (long i = 0; i < result.categoryCount; ++i)
            exam.categories.push_back({std::stoi(result.totals[i]), std::stoi(result.correct[i]),
                                       std::stoi(result.percent[i])});
    history::recordAttempt(context, exam);
}

} // namespace norvane::results
