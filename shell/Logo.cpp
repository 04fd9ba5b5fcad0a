/*
 * Draws the program's logo with QPainter, either into a new pixmap or onto any painter. Every
 * coordinate and pen width is a fraction of the side, so the drawing scales to any size.
 */
#include "shell/Logo.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace norvane::shell {

QPixmap drawLogo(int side)
{
    QPixmap logo(side, side);
    // The transparent fill lets the corners outside the rounded square show whatever lies beneath
    // the pixmap.
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    paintLogo(p, side);
    return logo;
}

void paintLogo(QPainter& p, qreal side)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves a 4% margin on each side: side 100 gives a 92-unit square at (4, 4), with its centre
    // at (50, 50).
    const QRectF box(side * 0.04, side * 0.04, side * 0.92, side * 0.92);
    p.setPen(QPen(QColor(20, 40, 90), side * 0.03));
    p.setBrush(QColor(30, 70, 150));
    p.drawRoundedRect(box, side * 0.16, side * 0.16);

    // A tick through a ring: a passed test.
    p.setPen(QPen(QColor(255, 255, 255, 200), side * 0.05));
    p.setBrush(Qt::NoBrush);
    // The ring's radius is 0.30 of the side, around the square's centre.
    p.drawEllipse(box.center(), side * 0.30, side * 0.30);
    QPainterPath tick;
    tick.moveTo(side * 0.33, side * 0.52);
    tick.lineTo(side * 0.46, side * 0.65);
    tick.lineTo(side * 0.70, side * 0.36);
    p.setPen(QPen(QColor(255, 210, 60), side * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

} // namespace norvane::shell
