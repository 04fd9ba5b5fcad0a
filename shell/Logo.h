#pragma once
// The program's logo, drawn rather than loaded, so that no picture file has to ship with it.
#include <QPainter>
#include <QPixmap>

namespace norvane::shell {

QPixmap drawLogo(int sidePixels);
// The same drawing on any paint device (the desktop icons are made from it), in a square of
// `side` units at the painter's origin.
void paintLogo(QPainter& painter, qreal side);

} // namespace norvane::shell
