#pragma once
// The score of an exam just ended, worked out from the candidate's marks in the bank's working
// table against its key: the score out of 1000, the verdict against the edition's pass mark,
// and per category the questions it holds, how many carry a correct answer and the percentage.
// It replaces the rows of cat_scores (one row per category) and changes nothing in the working
// table.
//
// Every count runs through one of the score sheet's bound views, with the statements as the
// editions have always sent them: Data1 for the score rows, Data2 for the per-category rows,
// Data3 over cat, Data4 over cat_scores (which receives the new rows).
#include "app/EditionProfile.h"
#include "app/RunState.h"
#include "store/StoreError.h"
#include "app/PracticeRun.h"

#include <array>
#include <optional>
#include <string>

namespace norvane::store {
class BoundView;
}

namespace norvane::results {

// The score sheet has room for the profile's categorySlots categories: ten in the shipped
// editions, up to twenty in a bank of the user's own.
inline constexpr int kMostCategorySlots = 20;

struct ScoreViews {
    store::BoundView& data1;
    store::BoundView& data2;
    store::BoundView& data3;
    store::BoundView& data4;
};

struct ScoreResult {
    int questionCount = 0; // the score's denominator: the edition's questions per exam
    long counted = 0;      // wrong rows (three-bank editions) or correct rows (single-bank)
    int score = 0;         // out of 1000
    bool passed = false;   // score >= pass mark
    long categoryCount = 0; // rows of cat
    // False when cat has no row or more than the profile's slots: the score stands, the
    // categories are not worked out and cat_scores stays empty.
    bool categoriesShown = true;
    // The per-category slots, as decimal text, by category number; "" where there is none.
    std::array<std::string, kMostCategorySlots> totals{};
    std::array<std::string, kMostCategorySlots> correct{};
    std::array<std::string, kMostCategorySlots> percent{};
    // Set when the new cat_scores rows could not be written: the result above stands, worked
    // out in memory, and cat_scores holds its earlier rows.
    std::optional<store::StoreError> rowsNotSaved;
};

// floor(((questions - wrong) / questions) * 1000), or floor((correct / questions) * 1000) for
// an edition scored on its correct answers; the quotient is formed first, in double precision.
int scoreOutOf1000(app::ScoreBasis basis, int questions, long counted);
// floor((correct / total) * 100), the quotient first; a category without questions scores 0.
int categoryPercent(long total, long correct);

// Runs the computation for `bank` of the edition, on the store the views are opened on.
// Runs the computation for `bank` of the edition, on the store the views are opened on.
// `unsaved`: answers the exam could not write, counted in place of the stored ones of their
// question. A failure to read is a StoreError; a failure to write the new cat_scores rows is
// kept in the result (rowsNotSaved). cat_scores holds the earlier rows or the new ones, never a
// mixture or half of them.
// A practice set is scored as an exam of its own n questions, over the rows it drew only.
ScoreResult computeScore(const app::EditionProfile& profile, int bank, ScoreViews views,
                         const app::RunState::UnsavedAnswers* unsaved = nullptr,
                         const app::PracticeRun* practice = nullptr);

} // namespace norvane::results
