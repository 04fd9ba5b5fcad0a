#pragma once
// A picture box used as a button (the exhibit button of a question window): a click, or
// Space or Enter while it has the focus, reports clicked().
#include "ui/PictureBox.h"

namespace norvane::ui {

class ClickablePictureBox : public PictureBox {
    Q_OBJECT
public:
    ClickablePictureBox(QWidget* parent, bool border);
    // What a click does.
    void click();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace norvane::ui
