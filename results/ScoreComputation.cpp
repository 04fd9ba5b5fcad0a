#include "results/ScoreComputation.h"

#include "results/UnsavedAnswers.h"
#include "store/BoundView.h"
#include "store/Catalogue.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace norvane::results {

namespace {
// The rows of an open view, counted the way a view counts: when it has rows, move to the first
// and the last so that its count is complete.
long countOpenView(store::BoundView& view)
{
    if (view.records().recordCount() == 0)
        return 0;
    view.moveFirst();
    view.moveLast();
    return view.records().recordCount();
}

// The rows of a statement: re-point the view, refresh it, count.
long countRows(store::BoundView& view, const std::string& statement)
{
    view.setRecordSource(statement);
    view.refresh();
    return countOpenView(view);
}
} // namespace

int scoreOutOf1000(app::ScoreBasis basis, int questions, long counted)
{
    if (questions <= 0)
        return 0;
    const double q = questions;
    const double share = basis == app::ScoreBasis::WrongAnswers ? (q - static_cast<double>(counted)) / q
                                                                : static_cast<double>(counted) / q;
    return static_cast<int>(std::floor(share * 1000.0));
}

int categoryPercent(long total, long correct)
{
    if (total <= 0)
        return 0;
    const double share = static_cast<double>(correct) / static_cast<double>(total);
    return static_cast<int>(std::floor(share * 100.0));
}

ScoreResult computeScore(const app::EditionProfile& profile, int bank, ScoreViews views,
                         const app::RunState::UnsavedAnswers* unsaved, const app::PracticeRun* practice)
{
    namespace catalogue = store::catalogue;
    const store::CatalogueStyle style = profile.catalogueStyle;
    const int b = profile.isSingleBank() ? 1 : bank;

    ScoreResult result;
    result.questionCount = practice ? practice->count() : profile.questionsPerExam;
    const bool drawnOnly = practice || profile.scoreDrawnOnly;
    auto scope = [&](const std::string& statement) {
        return drawnOnly ? catalogue::drawnOnly(statement, b) : statement;
    };

    result.counted = countRows(views.data1, scope(catalogue::scoreRows(style, b)));
    AnswerShift shift;
    if (unsaved)
        shift = shiftOfUnsaved(views.data1.workDir(), views.data1.storeFileName(), b, *unsaved);
    // The single-bank statement counts the correct rows, the others the wrong ones.
    result.counted += style == store::CatalogueStyle::SingleBank ? shift.correct : -shift.correct;
    result.score = scoreOutOf1000(profile.scoreBasis, result.questionCount, result.counted);
    result.passed = result.score >= profile.passMark;

    std::vector<std::vector<std::pair<int, store::Value>>> rows;
    if (!views.data3.isOpen())
        views.data3.refresh();
    result.categoryCount = countOpenView(views.data3);
    result.categoriesShown = result.categoryCount >= 1 && result.categoryCount <= std::min(profile.categorySlots, kMostCategorySlots);
    if (result.categoriesShown) {
        const int n = static_cast<int>(result.categoryCount);
        for (int i = 0; i < n; ++i)
            result.totals[i] = std::to_string(countRows(views.data2, scope(catalogue::categoryTotal(style, b, i))));
        for (int i = 0; i < n; ++i)
            result.correct[i] = std::to_string(countRows(views.data2, scope(catalogue::categoryCorrect(style, b, i)))
                                               + (i == shift.category ? shift.correct : 0));
        for (int i = 0; i < n; ++i) {
            const long total = std::stol(result.totals[i]);
            const long correct = std::stol(result.correct[i]);
            result.percent[i] = std::to_string(categoryPercent(total, correct));
            rows.push_back({{2, store::Value(result.totals[i])},
                            {3, store::Value(result.correct[i])},
                            {4, store::Value(result.percent[i])}});
        }
    }
    // The earlier rows go and the new ones come in one transaction: cat_scores is replaced in
    // one write to the disk, and is never left half written.
    if (!views.data4.isOpen())
        views.data4.refresh();
    try {
        views.data4.addRows(rows, catalogue::clearCategoryScores());
    } catch (const store::StoreError& failure) {
        result.rowsNotSaved = failure;
    }
    return result;
}

} // namespace norvane::results
