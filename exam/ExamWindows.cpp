/*
 * Registers four window factories with the context's window list; each builds its window from that
 * context when asked.
 */
#include "exam/ExamWindows.h"

#include "app/AppContext.h"
#include "exam/Form211.h"
#include "exam/Form2C.h"
#include "exam/Form5.h"
#include "exam/frmItemReview.h"
#include "ui/WindowNames.h"

namespace norvane::exam {

void registerExamWindows(app::AppContext& context)
{
    // Each factory keeps the context's address, so the context must stay alive while windows can
    // still be made.
    app::AppContext* c = &context;
    context.windows.add(ui::kExamWindow, [c] { return std::make_unique<Form211>(*c); });
    context.windows.add(ui::kShowAnswerWindow, [c] { return std::make_unique<Form5>(*c); });
    context.windows.add(ui::kExhibitViewer, [c] { return std::make_unique<Form2C>(*c); });
    context.windows.add(ui::kItemReview, [c] { return std::make_unique<frmItemReview>(*c); });
}

} // namespace norvane::exam
