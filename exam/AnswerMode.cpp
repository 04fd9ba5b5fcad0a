#include "exam/AnswerMode.h"

#include "ui/ControlName.h"
#include "ui/OptionButton.h"
#include "ui/Window.h"

#include <QCheckBox>

namespace norvane::exam {

AnswerChoices findAnswerChoices(QWidget& form)
{
    AnswerChoices choices;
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
    if (!isSingleAnswer(questionType)) {
        for (ui::OptionButton* option : choices.options)
            if (option)
                option->setVisible(false);
        for (QCheckBox* check : choices.checks)
            if (check)
                check->setVisible(true);
        return;
    }
    for (int k = 0; k < 4; ++k)
        if (choices.options[k] && choices.checks[k])
            choices.options[k]->setValue(choices.checks[k]->isChecked());
    for (QCheckBox* check : choices.checks)
        if (check)
            check->setVisible(false);
    for (ui::OptionButton* option : choices.options)
        if (option)
            option->setVisible(true);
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
        window.connectHandler(option, &ui::OptionButton::chosen, [choices, k] { chooseSingleAnswer(choices, k); });
    }
}

} // namespace norvane::exam
