#pragma once
// A label used as a button: a click, or Space or Enter while it has the focus, reports
// clicked(). It takes the focus by Tab like a button.
#include "ui/Clickable.h"

#include <QLabel>

namespace norvane::ui {

class ClickableLabel : public Clickable<QLabel> {
    Q_OBJECT
public:
    ClickableLabel(const QString& caption, QWidget* parent);
    // What a click does.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void clickedByCandidate() override { click(); }
};

} // namespace norvane::ui
