/*
 * Builds the main window's menu bar and passes each choice to the shared launch functions of
 * LaunchChoices. The Exam and Review menus each get three entries. Their captions and enabled
 * state come from the profile's examMenu and reviewMenu arrays, indexed by bank minus one. Score
 * History and the Study entries only ask the context to show a named window through showIfPresent.
 * The window's look comes from mainWindowLook, and a close through the frame runs the same
 * chooseExit as the Exit entry.
 */
#include "shell/Form1.h"

#include "app/AppContext.h"
#include "shell/LaunchChoices.h"
#include "ui/FormBuilder.h"
#include "ui/WindowNames.h"

#include <QMenu>

namespace norvane::shell {

namespace {
// The profile holds its captions as std::string, and the builder takes QString.
QString q(const std::string& text)
{
    return QString::fromStdString(text);
}
} // namespace

Form1::Form1(app::AppContext& context) : ui::Window(context.windows, ui::kMainWindow), context_(context) {}

ui::FormLook Form1::formLook() const
{
    return shell::mainWindowLook();
}

void Form1::createControls(ui::FormBuilder& b)
{
    const app::EditionProfile& profile = context_.profile;

    QMenu* exam = b.menu("mnuExam", QStringLiteral("&Exam"));
    const char* examEntries[] = {"mnuExamsub1", "mnuExamsub2", "mnuExamsub3"};
    // Banks run from 1 to 3. Each lambda captures bank by value, so every entry keeps its own
    // number: the second entry reads examMenu[1] and calls chooseExam(2).
    for (int bank = 1; bank <= 3; ++bank) {
        const app::MenuEntry& entry = profile.examMenu[bank - 1];
        b.menuItem(exam, examEntries[bank - 1], q(entry.caption), entry.enabled, [this, bank] { chooseExam(bank); });
    }
    b.menuItem(exam, "mnuFileSubExit", QStringLiteral("&Exit"), true, [this] { chooseExit(); });

    QMenu* review = b.menu("mnuFile", QStringLiteral("&Review"));
    const char* reviewEntries[] = {"menuFileSubExam1", "menuFileSubExam2", "menuFileSubExam3"};
    for (int bank = 1; bank <= 3; ++bank) {
        const app::MenuEntry& entry = profile.reviewMenu[bank - 1];
        b.menuItem(review, reviewEntries[bank - 1], q(entry.caption), entry.enabled,
                   [this, bank] { chooseReview(bank); });
    }
    // Beside the review entries: every attempt this program has scored.
    b.menuItem(review, "mnuReviewHistory", QStringLiteral("Score &History..."), true,
               [this] { context_.showIfPresent(ui::kHistory); });

    // Between Review and Help, beside the specified menus: the candidate's own ways of studying.
    QMenu* study = b.menu("mnuStudy", QStringLiteral("&Study"));
    b.menuItem(study, "mnuStudyPractice", QStringLiteral("&Practice..."), true,
               [this] { context_.showIfPresent(ui::kPractice); });
    b.menuItem(study, "mnuStudyTiming", QStringLiteral("&Timing..."), true,
               [this] { context_.showIfPresent(ui::kTiming); });

    // Added after Study, so the Help menu is created last.
    shell::addHelpMenu(b, context_);
}

void Form1::chooseExam(int bank)
{
    shell::chooseExam(context_, bank);
}

void Form1::chooseReview(int bank)
{
    // Hiding the main window is only right once the review window is on screen.
    if (shell::chooseReview(context_, bank))
        hide();
}

void Form1::chooseExit()
{
    shell::chooseExit(context_);
}

} // namespace norvane::shell
