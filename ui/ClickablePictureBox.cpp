#include "ui/ClickablePictureBox.h"

#include "ui/ClickEvents.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace norvane::ui {

ClickablePictureBox::ClickablePictureBox(QWidget* parent, bool border) : PictureBox(parent, PictureFit::Clip, border)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ClickablePictureBox::click()
{
    emit clicked();
}

void ClickablePictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    PictureBox::mouseReleaseEvent(event);
    if (isClickRelease(*event, *this))
        click();
}

void ClickablePictureBox::keyPressEvent(QKeyEvent* event)
{
    if (!isClickKey(*event)) {
        PictureBox::keyPressEvent(event);
        return;
    }
    event->accept();
    click();
}

void ClickablePictureBox::paintEvent(QPaintEvent* event)
{
    PictureBox::paintEvent(event);
    paintFocusFrame(*this);
}

} // namespace norvane::ui
