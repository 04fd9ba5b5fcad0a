#include "ui/OptionButton.h"

#include <QScopedValueRollback>

namespace norvane::ui {

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    connect(this, &QAbstractButton::toggled, this, [this](bool ticked) {
        if (ticked && !showingValue_)
            emit chosen();
    });
}

void OptionButton::setValue(bool ticked)
{
    const QScopedValueRollback<bool> showing(showingValue_, true);
    if (ticked || !isChecked()) {
        setChecked(ticked);
    } else {
        // An exclusive button refuses to be cleared while it is the checked one.
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(true);
    }
}

} // namespace norvane::ui
