/*
 * Builds an Attempt from the score sheet's results, the run state and the store, then appends it
 * to the history file in the work directory. A failure that is not damage ends with one message. A
 * damaged file is set aside and the append tried once more on a new file, with one message either
 * way.
 */
#include "history/RecordAttempt.h"

#include "app/AppContext.h"
#include "history/HistoryFile.h"
#include "history/HistoryMessages.h"
#include "history/StoreAnswers.h"
#include "sqlite/Error.h"

#include <algorithm>
#include <ctime>
#include <optional>

namespace norvane::history {

namespace {
Attempt attemptOf(app::AppContext& context, const ScoredExam& exam)
{
    Attempt attempt;
    // The attempt is stamped with the time it is recorded, in seconds since the epoch.
    attempt.takenUtc = static_cast<std::int64_t>(std::time(nullptr));
    attempt.program = context.profile.edition;
    attempt.exam = exam.bank;
    attempt.candidate = context.run.candidateName;
    attempt.score = exam.score;
    attempt.passMark = context.run.passScore;
    attempt.passed = exam.passed;
    attempt.questions = exam.questionCount;
    attempt.secondsUsed = context.run.examSecondsUsed;
    attempt.kind = exam.practice ? kPracticeKind : kExamKind;
    attempt.timing = context.run.examTiming;

    const std::filesystem::path storeFile = context.workDir / context.profile.storeFileName;
    std::vector<std::string> names;
    // An sqlite::Error keeps whatever finished before it. If the marks fail, the answers stay
    // unmarked; if the answers fail, they stay empty; the names stay when read.
    try {
        names = readCategoryNames(storeFile);
        attempt.answers = readDrawnAnswers(storeFile, exam.bank);
        const std::vector<std::int64_t> marked = readReviewMarks(storeFile);
        for (QuestionResult& q : attempt.answers)
            q.marked = std::find(marked.begin(), marked.end(), q.questionId) != marked.end();
    } catch (const sqlite::Error&) {
        // The score sheet has just read the same store and says so itself when it cannot; the
        // attempt is still kept with its score and categories.
    }
    for (std::size_t i = 0; i < exam.categories.size(); ++i) {
        const ScoredExam::Category& c = exam.categories[i];
        attempt.categories.push_back(
            {static_cast<int>(i), i < names.size() ? names[i] : std::string(), c.questions, c.correct, c.percent});
    }
    return attempt;
}
} // namespace

bool recordAttempt(app::AppContext& context, const ScoredExam& exam)
{
    Attempt attempt = attemptOf(context, exam);
    HistoryFile file(context.workDir);
    std::optional<HistoryError> damage;
    try {
        file.append(attempt);
        return true;
    } catch (const HistoryError& failure) {
        if (!failure.damaged()) {
            tellNotSaved(context.services.messages, failure);
            return false;
        }
        // The failure is copied out so that the set-aside message can report the first reason
        // after this catch ends.
        damage = failure;
    }
    // A damaged file, or one that is no score history, is kept for whoever wants to look at it;
    // the history starts again.
    try {
        const std::filesystem::path aside = file.setAside();
        file.append(attempt);
        tellSetAside(context.services.messages, *damage, aside);
        return true;
    } catch (const HistoryError& failure) {
        tellNotSaved(context.services.messages, failure);
    } catch (const std::filesystem::filesystem_error& failure) {
        tellNotSaved(context.services.messages,
                     HistoryError(file.path(), failure.code().message(),
                                  store::classifyFileFailure(0, failure.code().value(), failure.code().message())));
    }
    return false;
}

} // namespace norvane::history
