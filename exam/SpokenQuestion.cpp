/*
 * Keeps the accessible names of question controls in step with what they show. An answer control
 * is named after its caption and answer text, and renamed whenever that text changes. The question
 * box is named by its position in the exam.
 */
#include "exam/SpokenQuestion.h"

#include "ui/AccessibleName.h"
#include "ui/TextBox.h"

#include <QPointer>

namespace norvane::exam {

QString answerName(const QString& caption, const QString& answerText)
{
    // Whitespace is collapsed, so an answer that is only spaces leaves just the caption: "Answer
    // 2" rather than "Answer 2: ".
    const QString text = answerText.simplified();
    return text.isEmpty() ? caption : caption + QStringLiteral(": ") + text;
}

void nameAfterAnswer(QWidget& control, const QString& caption, ui::TextBox& answer)
{
    control.setAccessibleName(answerName(caption, answer.text()));
    // The control is the connection's context, so the connection ends when the control is
    // destroyed; the QPointer check also skips a control that is already gone.
    QPointer<QWidget> named(&control);
    QObject::connect(&answer, &ui::TextBox::changed, &control, [named, caption, box = &answer] {
        if (named)
            named->setAccessibleName(answerName(caption, box->text()));
    });
}

void leaveTabOrder(ui::TextBox& answer)
{
    // Both the box and its inner editor take focus only by click, so Tab passes over the answer.
    answer.setFocusPolicy(Qt::ClickFocus);
    if (QWidget* editor = answer.editor())
        editor->setFocusPolicy(Qt::ClickFocus);
}

QString questionPosition(int number, int count)
{
    return QStringLiteral("Question %1 of %2").arg(number).arg(count);
}

void showQuestionPosition(ui::TextBox& question, int number, int count, bool focus)
{
    // With no questions the name is plain "Question" rather than a position such as "Question 0 of
    // 0".
    ui::setAccessibleName(question, count > 0 ? questionPosition(number, count) : QStringLiteral("Question"));
    if (focus)
        question.editor()->setFocus(Qt::OtherFocusReason);
}

} // namespace norvane::exam
