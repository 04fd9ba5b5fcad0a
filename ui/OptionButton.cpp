#include "ui/OptionButton.h"

namespace norvane::ui {

void OptionButton::setValue(bool ticked)
{
    if (ticked || !isChecked()) {
        setChecked(ticked);
        return;
    }
    // An exclusive button refuses to be cleared while it is the checked one.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

} // namespace norvane::ui
