#pragma once
// The answer controls of a question window and the rule that switches them between
// single-choice option buttons and multi-choice check boxes. The check boxes are the record of
// the marks; the option buttons only drive them. Every question window (the exam, the
// wrong-answers review, the bank review) passes its own four of each.
#include <QString>

#include <array>

class QCheckBox;
class QWidget;

namespace norvane::ui {
class OptionButton;
class TextBox;
class Window;
}

namespace norvane::exam {

// The question type that gets option buttons; any other text, letter case and blanks
// included, gets check boxes.
inline constexpr const char* kSingleAnswerType = "single_answer";

struct AnswerChoices {
    std::array<ui::OptionButton*, 4> options{};
    std::array<QCheckBox*, 4> checks{};
    // The boxes holding answer1..answer4: a place whose box is empty stays blank (AnswerPlaces.h).
    // Null: the place counts as holding an answer.
    std::array<ui::TextBox*, 4> answers{};
};

// "Option1".."Option4" and "Check1".."Check4" of a form; missing controls stay null. The
// answer boxes are named differently in each window, which sets them itself.
AnswerChoices findAnswerChoices(QWidget& form);

bool isSingleAnswer(const QString& questionType);

// Single-choice: option k is selected exactly when check box k is marked (k = 1..4 in turn),
// then the check boxes hide and the options show. Otherwise the options hide and the check
// boxes show. A place without an answer keeps its option, check box and answer box hidden
// either way. No mark changes.
void SetAnswerMode(const QString& questionType, const AnswerChoices& choices);

// Choosing option `index` (0-based) marks its check box and clears the other three.
void chooseSingleAnswer(const AnswerChoices& choices, int index);

// Every option button that becomes ticked (by mouse, Space, arrow keys, the accessibility
// bus's Toggle or setChecked) marks its check box through chooseSingleAnswer, run through the
// window's failure guard. Showing the stored marks (SetAnswerMode) does not count as a choice.
void driveChecksFromOptions(ui::Window& window, const AnswerChoices& choices);

} // namespace norvane::exam
