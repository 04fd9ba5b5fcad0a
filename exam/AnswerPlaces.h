#pragma once
// A question of two or three answers leaves the last of the four answer places empty. An empty
// place stays blank: its answer box and the controls beside it hide, so nothing there can be
// ticked, take the Tab or be read out by a screen reader as an answer. Every question window
// (the exam, show answer, wrong answers, bank review) runs its answer places through here after
// each move.
#include <initializer_list>

class QWidget;

namespace norvane::ui {
class TextBox;
}

namespace norvane::exam {

// True when the box holds no answer: nothing, or blanks only. A missing box holds an answer,
// so a window without answer boxes keeps its choices as they were.
bool isEmptyPlace(const ui::TextBox* answer);

// Shows the answer box and its controls while the place holds an answer and hides them while
// it is empty: now, and again whenever the answer's text changes (every move shows another
// row). For windows whose choice controls always show (show answer, wrong answers); the exam
// and the bank review, which switch between option buttons and check boxes, go through
// SetAnswerMode instead.
void keepEmptyPlaceBlank(ui::TextBox& answer, std::initializer_list<QWidget*> controls);

} // namespace norvane::exam
