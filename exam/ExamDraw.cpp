#include "exam/ExamDraw.h"

#include "app/AppContext.h"
#include "store/Draw.h"

namespace norvane::exam {

void drawExamQuestions(app::AppContext& context, int bank, store::RandomSource& random)
{
    const store::DrawSource source{context.workDir, context.profile.storeFileName, bank};
    if (store::DrawQuestions(context.profile.questionsPerExam, source, random) == store::DrawOutcome::BankTooSmall)
        context.services.messages.show(kDrawRefusedMessage, ui::MessageButtons::Ok, ui::MessageIcon::None);
}

} // namespace norvane::exam
