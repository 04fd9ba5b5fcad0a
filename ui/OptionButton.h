#pragma once
// An option button: ticking one clears the others of its container. Unlike a plain radio
// button it can also be cleared by code, so a window can show a question with no option set,
// and a click anywhere on the control ticks it.
#include <QRadioButton>

namespace norvane::ui {

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

    bool value() const { return isChecked(); }
    // True ticks it (and clears its neighbours); false clears only this one.
    void setValue(bool ticked);

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace norvane::ui
