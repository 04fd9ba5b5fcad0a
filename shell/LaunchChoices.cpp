/*
 * Carries out the main window's Exam, Review, Exit and Help choices against the shared AppContext,
 * and supplies the main window's look. Both exam and review store their code in
 * context.run.examCode before any window is shown.
 */
#include "shell/LaunchChoices.h"

#include "app/AppContext.h"
#include "ui/FormBuilder.h"
#include "ui/WindowNames.h"

#include <QMenu>

namespace norvane::shell {

void chooseExam(app::AppContext& context, int bank)
{
    // The exam code is the bank itself, 1 to 3.
    context.run.examCode = bank;
    context.practice.reset(); // an exam is the edition's draw, whatever practice was chosen before
    context.run.candidateName =
        context.services.input.ask("Please Type your Name", "Type_Name", context.profile.namePromptDefault);
    context.windows.show(ui::kTestInformation);
}

bool chooseReview(app::AppContext& context, int bank)
{
    // A review's code is eleven times its bank, so banks 1, 2 and 3 give 11, 22 and 33, kept apart
    // from the exam codes 1 to 3.
    context.run.examCode = 11 * bank;
    const std::string review = ui::bankReviewWindow(bank);
    // The window can exist and still be off screen, as when its store cannot be opened. The caller
    // hides the main window only when this returns true.
    return context.showIfPresent(review) && context.windows.live(review)->isVisible();
}

void chooseExit(app::AppContext& context)
{
    const ui::MessageResult answer = context.services.messages.show(
        "Do you really want to Quit?", ui::MessageButtons::YesNo, ui::MessageIcon::Warning);
    if (answer == ui::MessageResult::Yes)
        context.windows.endProgram();
}

ui::FormLook mainWindowLook()
{
    return ui::FormLook{
        .caption = app::kApplicationTitle,
        .style = ui::WindowStyle::Maximised,
        .clientWidthTwips = 9600,
        .clientHeightTwips = 7200,
        .backColour = ui::colours::kDesktop,
    };
}

void addHelpMenu(ui::FormBuilder& b, app::AppContext& context)
{
    QMenu* help = b.menu("mnuhelp", QStringLiteral("&Help"));
    struct HelpEntry {
        const char* name;
        const char* caption;
        std::string window;
    };
    // Each lambda copies its window name by value, so the menu does not depend on this local array
    // after the function returns. The context is captured by reference, so it must outlive the
    // menu.
    const HelpEntry helpEntries[] = {
        {"mnuHelpsubNavigate", "&Navigation", ui::informationWindow(1)},
        {"mnuHelpSubCer", "&Certification", ui::informationWindow(2)},
        {"mnuhelpsubmnureadme", "&Read Me", ui::informationWindow(3)},
        {"mnuhelpsubmnuorder", "&Ordering", ui::informationWindow(4)},
        {"mnuHelpsubCertification", "&About ", ui::kAboutBox},
    };
    for (const HelpEntry& entry : helpEntries)
        b.menuItem(help, entry.name, QString::fromLatin1(entry.caption), true,
                   [&context, window = entry.window] { context.showIfPresent(window); });
}

} // namespace norvane::shell
