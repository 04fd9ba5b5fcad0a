/*
 * Makes controls shared by the question windows through the given builder. It binds text boxes to
 * fields and sets fonts, border and accessible text, so every window looks and reads alike.
 */
#include "exam/QuestionControls.h"

#include "exam/Clock.h"
#include "ui/AccessibleName.h"
#include "ui/Binding.h"
#include "ui/ClickEvents.h"
#include "ui/FormBuilder.h"
#include "ui/TextBox.h"

#include <QLabel>

namespace norvane::exam {

ui::TextBox* readOnlyTextBox(ui::FormBuilder& builder, ui::Binding& binding, const ui::ControlName& name,
                             const std::string& field, const QString& accessibleName, bool fixedPitch)
{
    ui::TextBox* box = builder.textBox(name, ui::TextBoxKind::MultiLineScrolling, {});
    // Locked, the box shows its bound field but takes no edits.
    box->setLocked(true);
    if (fixedPitch)
        ui::setFont(*box, {.family = "Courier New", .points = 9.75});
    ui::setAccessibleName(*box, accessibleName);
    binding.bind(*box, field);
    return box;
}

QLabel* clockLabel(ui::FormBuilder& builder, const QString& description)
{
    // The label starts with kClockBeforeFirstTick as its text, centred and bold, until the clock
    // attached to it replaces the text.
    QLabel* clock = builder.label("lblClock", QString::fromLatin1(kClockBeforeFirstTick), {});
    ui::setFont(*clock, {.family = "MS Sans Serif", .points = 8.25, .bold = true});
    ui::setFixedSingleBorder(*clock);
    clock->setAlignment(Qt::AlignCenter);
    clock->setAccessibleDescription(description);
    return clock;
}

} // namespace norvane::exam
