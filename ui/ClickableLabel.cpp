/*
 * Builds the label button and makes Tab reach it like a button.
 */
#include "ui/ClickableLabel.h"

namespace norvane::ui {

ClickableLabel::ClickableLabel(const QString& caption, QWidget* parent) : Clickable<QLabel>(caption, parent)
{
    takeFocusLikeAButton(*this);
}

} // namespace norvane::ui
