#include "ui/ClickableLabel.h"

#include "ui/ClickEvents.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace norvane::ui {

ClickableLabel::ClickableLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ClickableLabel::click()
{
    emit clicked();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (isClickRelease(*event, *this))
        click();
}

void ClickableLabel::keyPressEvent(QKeyEvent* event)
{
    if (!isClickKey(*event)) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    click();
}

void ClickableLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    paintFocusFrame(*this);
}

} // namespace norvane::ui
