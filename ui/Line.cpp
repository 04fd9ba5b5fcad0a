/*
 * A widget sized to the bounding box of its two points, grown by the line width. It paints a
 * horizontal or vertical line as a filled rectangle, and any other as a pen stroke.
 */
#include "ui/Line.h"

#include <QPainter>

#include <algorithm>

namespace norvane::ui {

Line::Line(QWidget* parent, QPoint from, QPoint to, QColor colour, int widthPixels)
    : QWidget(parent), from_(from), to_(to), colour_(colour), width_(std::max(1, widthPixels))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // E.g. (10,5) to (40,5) with width 2 gives a widget at (10,5) that is 33 by 3 pixels, in which
    // a 31 by 2 rectangle is painted.
    const QRect box = QRect(from, to).normalized().adjusted(0, 0, width_, width_);
    setGeometry(box);
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    const QPoint origin = geometry().topLeft();
    const QPoint a = from_ - origin;
    const QPoint b = to_ - origin;
    if (a.y() == b.y())
        painter.drawRect(QRect(QPoint(std::min(a.x(), b.x()), a.y()), QSize(std::abs(b.x() - a.x()) + 1, width_)));
    else if (a.x() == b.x())
        painter.drawRect(QRect(QPoint(a.x(), std::min(a.y(), b.y())), QSize(width_, std::abs(b.y() - a.y()) + 1)));
    else {
        painter.setPen(QPen(colour_, width_));
        painter.drawLine(a, b);
    }
}

} // namespace norvane::ui
