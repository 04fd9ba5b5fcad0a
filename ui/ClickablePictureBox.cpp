/*
 * Builds the picture button with Clip fit and optional border; Tab reaches it.
 */
#include "ui/ClickablePictureBox.h"

namespace norvane::ui {

ClickablePictureBox::ClickablePictureBox(QWidget* parent, bool border)
    : Clickable<PictureBox>(parent, PictureFit::Clip, border)
{
    takeFocusLikeAButton(*this);
}

} // namespace norvane::ui
