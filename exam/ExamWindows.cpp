#include "exam/ExamWindows.h"

#include "app/AppContext.h"
#include "exam/ExamWindowNames.h"
#include "exam/Form211.h"
#include "exam/Form2C.h"
#include "exam/Form5.h"
#include "exam/frmItemReview.h"

namespace norvane::exam {

void registerExamWindows(app::AppContext& context)
{
    app::AppContext* c = &context;
    context.windows.add(kExamWindowName, [c] { return std::make_unique<Form211>(*c); });
    context.windows.add(kShowAnswerWindowName, [c] { return std::make_unique<Form5>(*c); });
    context.windows.add(kExhibitViewerName, [c] { return std::make_unique<Form2C>(*c); });
    context.windows.add(kItemReviewName, [c] { return std::make_unique<frmItemReview>(*c); });
}

} // namespace norvane::exam
