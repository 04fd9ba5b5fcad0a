#pragma once
// A check box: value 0 clear, 1 ticked. A click anywhere on the control toggles it, not only
// on its box and caption.
#include <QCheckBox>

namespace norvane::ui {

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int value) { setChecked(value != 0); }

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace norvane::ui
