#pragma once
// A label used as a button: a click, or Space or Enter while it has the focus, reports
// clicked(). It takes the focus by Tab like a button.
#include <QLabel>

namespace norvane::ui {

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    ClickableLabel(const QString& caption, QWidget* parent);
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
