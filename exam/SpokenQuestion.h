#pragma once
// What a screen reader says of a question window: each answer's choice control says its
// answer ("Answer 1: ip addr show"), so a candidate hears the answer and its tick in one stop;
// and the question box says where the candidate is ("Question 2 of 15"), and takes the focus
// after every move, so the new question is read whichever kind of answer controls it has.
#include <QString>

#include <array>

class QWidget;

namespace norvane::ui {
class TextBox;
}

namespace norvane::exam {

// "Answer 1: ip addr show": `caption` and the answer's text on one line.
QString answerName(const QString& caption, const QString& answerText);

// Names `control` after `answer`'s text under `caption` now, and again whenever that text
// changes (every move shows another row).
void nameAfterAnswer(QWidget& control, const QString& caption, ui::TextBox& answer);

// The answer boxes stay readable (selectable, in the screen reader's review) but leave the
// Tab order to the choice controls, which say their answer themselves.
void leaveTabOrder(ui::TextBox& answer);

// "Question 2 of 15"
QString questionPosition(int number, int count);

// Names the question box with its position; after a move (`focus`), puts the focus on it, so
// the new question is read and no answer control of the other kind is left holding the focus.
void showQuestionPosition(ui::TextBox& question, int number, int count, bool focus);

} // namespace norvane::exam
