#include "exam/ExamDraw.h"

#include "app/AppContext.h"
#include "store/Draw.h"

namespace norvane::exam {

void drawExamQuestions(app::AppContext& context, int bank, store::RandomSource& random)
{
    const store::DrawSource source{context.workDir, context.profile.storeFileName, bank};
    // A practice set chosen for this bank is the draw: exactly its questions, in its order.
    if (context.practice && context.practice->bank == bank) {
        store::DrawChosenQuestions(context.practice->questionIds, source);
        return;
    }
    if (store::DrawQuestions(context.profile.questionsPerExam, source, random) == store::DrawOutcome::BankTooSmall)
        context.services.messages.show(kDrawRefusedMessage, ui::MessageButtons::Ok, ui::MessageIcon::None);
}

int examStandardMinutes(const app::AppContext& context)
{
    return context.practice ? context.practice->minutes : context.profile.timeLimitMinutes;
}

} // namespace norvane::exam
