#pragma once
// A picture box used as a button (the exhibit button of a question window): a click, or
// Space or Enter while it has the focus, reports clicked().
#include "ui/Clickable.h"
#include "ui/PictureBox.h"

namespace norvane::ui {

class ClickablePictureBox : public Clickable<PictureBox> {
    Q_OBJECT
public:
    ClickablePictureBox(QWidget* parent, bool border);
    // What a click does.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void clickedByCandidate() override { click(); }
};

} // namespace norvane::ui
