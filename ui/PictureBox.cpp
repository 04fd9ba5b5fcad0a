/*
 * A label that shows pictures. Stretch scales the pixmap to the widget; Clip leaves it at full
 * size at the top left, where the widget's edges cut it off.
 */
#include "ui/PictureBox.h"

namespace norvane::ui {

PictureBox::PictureBox(QWidget* parent, PictureFit fit, bool border) : QLabel(parent), fit_(fit)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(fit == PictureFit::Stretch);
    if (border)
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    setPixmap(picture);
}

void PictureBox::clearPicture()
{
    clear();
}

bool PictureBox::hasPicture() const
{
    return !pixmap().isNull();
}

} // namespace norvane::ui
