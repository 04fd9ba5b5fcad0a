/*
 * Saves the exam view and the marks view together as an exam ends. On any store failure except
 * Busy, the answers on show and the reason go to the run state, and both views cancel their
 * pending edits.
 */
#include "exam/EndExamSave.h"

#include "app/AppContext.h"
#include "store/BoundView.h"
#include "store/StoreError.h"
#include "ui/StoreProblem.h"

#include <string>

namespace norvane::exam {

void saveForEnd(app::AppContext& context, store::BoundView& exam, store::BoundView* marks)
{
    // Cleared first, so only a failure of this save leaves answers here.
    context.run.unsavedAnswers.reset();
    try {
        store::BoundView::updateTogether({&exam, marks});
    } catch (const store::StoreError& failure) {
        if (failure.cause() == store::StoreCause::Busy)
            throw;
        // The fields read as the candidate left them: the stored values with the edits over them.
        app::RunState::UnsavedAnswers unsaved;
        unsaved.questionId = exam.fieldOrNull("tblrandom.ID").toInt();
        for (int k = 0; k < 4; ++k)
            unsaved.marks[static_cast<size_t>(k)] = exam.fieldOrNull("correctanswer" + std::to_string(k + 1)).toBool();
        unsaved.problem = ui::describeStoreProblem(failure);
        exam.records().cancelUpdate();
        // The marks view may be absent or closed.
        if (marks && marks->isOpen())
            marks->records().cancelUpdate();
        context.run.unsavedAnswers = std::move(unsaved);
    }
}

} // namespace norvane::exam
