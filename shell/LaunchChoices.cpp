#include "shell/LaunchChoices.h"

#include "app/AppContext.h"
#include "ui/WindowNames.h"

namespace norvane::shell {

void chooseExam(app::AppContext& context, int bank)
{
    context.run.examCode = bank;
    context.practice.reset(); // an exam is the edition's draw, whatever practice was chosen before
    context.run.candidateName =
        context.services.input.ask("Please Type your Name", "Type_Name", context.profile.namePromptDefault);
    context.windows.show(ui::kTestInformation);
}

bool chooseReview(app::AppContext& context, int bank)
{
    context.run.examCode = 11 * bank;
    const std::string review = ui::bankReviewWindow(bank);
    return context.showIfPresent(review) && context.windows.live(review)->isVisible();
}

void chooseExit(app::AppContext& context)
{
    const ui::MessageResult answer = context.services.messages.show(
        "Do you really want to Quit?", ui::MessageButtons::YesNo, ui::MessageIcon::Warning);
    if (answer == ui::MessageResult::Yes)
        context.windows.endProgram();
}

} // namespace norvane::shell
