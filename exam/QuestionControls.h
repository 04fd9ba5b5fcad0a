#pragma once
// Controls every question window makes alike: the read-only text boxes of the question, the
// answers and the explanation, and the bordered clock label.
#include "ui/ControlName.h"

#include <QString>

#include <string>

class QLabel;

namespace norvane::ui {
class Binding;
class FormBuilder;
class TextBox;
}

namespace norvane::exam {

// A locked multi-line box with a vertical scroll bar bound to `field`; the question and answer
// boxes show in the fixed-pitch font (Courier New 9.75), the explanation in the window's font.
ui::TextBox* readOnlyTextBox(ui::FormBuilder& builder, ui::Binding& binding, const ui::ControlName& name,
                             const std::string& field, const QString& accessibleName, bool fixedPitch = true);

// The bold, bordered `lblClock`, reading "ClockDisplay" until its clock's first tick. Its text
// is its accessible name, so a screen reader reads the time; `description` says what it counts.
QLabel* clockLabel(ui::FormBuilder& builder, const QString& description);

} // namespace norvane::exam
