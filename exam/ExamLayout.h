#pragma once
// Where the controls of the question windows sit for the room their maximised window has:
// the top row, the question box, the four answer rows and the buttons, the question and answer
// boxes taking whatever height and width there is. Positions are in twips of the window's
// scale; the windows call these after every size change of their client area.
class QWidget;

namespace norvane::exam {

// The client size each window is designed for, and the least it lays out for.
inline constexpr int kExamDesignWidth = 12000;
inline constexpr int kExamDesignHeight = 8400;

// Form211: ID, question number, pause control and clock on top; the question with the exhibit
// button to its right; the instruction line; four answer rows; the buttons at the bottom.
void layOutExamWindow(QWidget& client);
// Form5: ID, the return hint and the clock on top; the question; four answer rows; the
// explanation with the Return button to its right.
void layOutShowAnswerWindow(QWidget& client);

} // namespace norvane::exam
