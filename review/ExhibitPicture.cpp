/*
 * Draws a pale tile of the requested size, with a two-pixel blue frame inset by one pixel and the
 * word Exhibit centred in bold 12-point type.
 */
#include "review/ExhibitPicture.h"

#include "ui/Fonts.h"

#include <QPainter>

namespace norvane::review {

QPixmap drawExhibitPicture(QSize size)
{
    QPixmap picture(size);
    picture.fill(QColor(255, 255, 225));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 70, 150), 2));
    p.drawRect(QRectF(picture.rect()).adjusted(1, 1, -1, -1));
    QFont font = ui::makeFont({.family = "MS Sans Serif", .points = 12, .bold = true});
    p.setFont(font);
    p.setPen(QColor(30, 70, 150));
    p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Exhibit"));
    return picture;
}

} // namespace norvane::review
