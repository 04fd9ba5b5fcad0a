/*
 * Finds a question window's four option buttons and four check boxes by name and switches between
 * them by question type. The check boxes hold the marks: SetAnswerMode copies them onto the
 * options before hiding the boxes, and driveChecksFromOptions connects each option so that
 * choosing it rewrites all four marks through chooseSingleAnswer.
 */
#include "exam/AnswerMode.h"

#include "exam/AnswerPlaces.h"
#include "ui/ControlName.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"
#include "ui/Window.h"

#include <QCheckBox>

namespace norvane::exam {

AnswerChoices findAnswerChoices(QWidget& form)
{
    AnswerChoices choices;
    // Control names are 1-based and the arrays 0-based: index 0 holds Option1 and Check1.
    for (int k = 0; k < 4; ++k) {
        choices.options[k] = form.findChild<ui::OptionButton*>(QStringLiteral("Option%1").arg(k + 1));
        choices.checks[k] = form.findChild<QCheckBox*>(QStringLiteral("Check%1").arg(k + 1));
    }
    return choices;
}

bool isSingleAnswer(const QString& questionType)
{
    return questionType == QLatin1String(kSingleAnswerType);
}

void SetAnswerMode(const QString& questionType, const AnswerChoices& choices)
{
    const bool single = isSingleAnswer(questionType);
    // The marks are copied only in single mode, before the switch, so the options shown agree with
    // the stored marks.
    if (single)
        for (int k = 0; k < 4; ++k)
            if (choices.options[k] && choices.checks[k])
                choices.options[k]->setValue(choices.checks[k]->isChecked());
    // The other kind hides first, then this kind shows where there is an answer.
    for (int k = 0; k < 4; ++k) {
        QWidget* other = single ? static_cast<QWidget*>(choices.checks[k]) : choices.options[k];
        if (other)
            other->setVisible(false);
    }
    for (int k = 0; k < 4; ++k) {
        // A null answer box counts as filled, so its option or check box shows.
        const bool filled = !isEmptyPlace(choices.answers[k]);
        QWidget* shown = single ? static_cast<QWidget*>(choices.options[k]) : choices.checks[k];
        if (shown)
            shown->setVisible(filled);
        if (choices.answers[k])
            choices.answers[k]->setVisible(filled);
    }
}

void chooseSingleAnswer(const AnswerChoices& choices, int index)
{
    for (int k = 0; k < 4; ++k)
        if (choices.checks[k])
            choices.checks[k]->setChecked(k == index);
}

void driveChecksFromOptions(ui::Window& window, const AnswerChoices& choices)
{
    for (int k = 0; k < 4; ++k) {
        ui::OptionButton* option = choices.options[k];
        if (!option)
            continue;
        // The lambda holds its own copy of choices, so each handler uses the pointers found when
        // it was connected.
        window.connectHandler(option, &ui::OptionButton::chosen, [choices, k] { chooseSingleAnswer(choices, k); });
    }
}

} // namespace norvane::exam
