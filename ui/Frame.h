#pragma once
// A frame: a bordered container with an optional caption. It reports clicks on its own
// surface, not on the controls inside it.
#include <QGroupBox>

namespace norvane::ui {

class Frame : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

signals:
    void surfaceClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace norvane::ui
