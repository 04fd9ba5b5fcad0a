#pragma once
// An option button: ticking one clears the others of its container. Unlike a plain radio
// button it can also be cleared by code, so a window can show a question with no option set,
// and a click anywhere on the control ticks it.
#include <QRadioButton>

namespace norvane::ui {

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(const QString& caption, QWidget* parent);
    explicit OptionButton(QWidget* parent = nullptr) : OptionButton(QString(), parent) {}

    bool value() const { return isChecked(); }
    // Shows a stored state: true ticks it (and clears its neighbours); false clears only this
    // one. Never reported as chosen.
    void setValue(bool ticked);

signals:
    // The button became ticked other than through setValue: a click, Space or an arrow key, the
    // accessibility bus's Toggle, or setChecked from anywhere. An answer recorded from option
    // buttons follows this, not the click, so it is never lost whichever way it was given.
    void chosen();

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    bool showingValue_ = false;
};

} // namespace norvane::ui
