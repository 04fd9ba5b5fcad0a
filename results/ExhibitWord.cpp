/*
 * Draws a pale yellow picture of the given size, framed in dark red, with the word "Exhibit"
 * centred in bold italics.
 */
#include "results/ExhibitWord.h"

#include <QFont>
#include <QPainter>

namespace norvane::results {

QPixmap exhibitWordPicture(const QSize& size)
{
    QPixmap picture(size);
    picture.fill(QColor(255, 255, 225));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(128, 0, 0), 2));
    p.drawRect(QRectF(picture.rect()).adjusted(1, 1, -1, -1));
    QFont font(QStringLiteral("MS Sans Serif"));
    // Type is two-fifths of the height, at least 8 pixels: 30 high gives 12.
    font.setPixelSize(qMax(8, size.height() * 2 / 5));
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Exhibit"));
    return picture;
}

} // namespace norvane::results
