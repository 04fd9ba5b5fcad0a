/*
 * Converts twips to pixels at a fixed logical DPI: 1440 twips at 96 DPI give 96 pixels.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace norvane::ui {

TwipScale TwipScale::forScreen(const QScreen* screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return TwipScale(screen ? screen->logicalDotsPerInch() : 96.0);
}

int TwipScale::pixels(int twips) const
{
    return static_cast<int>(std::lround(twips * dpi_ / kTwipsPerInch));
}

QPoint TwipScale::point(int leftTwips, int topTwips) const
{
    return {pixels(leftTwips), pixels(topTwips)};
}

QSize TwipScale::size(int widthTwips, int heightTwips) const
{
    return {pixels(widthTwips), pixels(heightTwips)};
}

QRect TwipScale::rect(const TwipRect& r) const
{
    const int left = pixels(r.left);
    const int top = pixels(r.top);
    // Example at 96 DPI: left 10 and width 20 give edges 1 and 2 (0.67 and 2.0 rounded), so the
    // width is 1. A neighbour at left 30 starts at pixel 2, flush.
    return QRect(left, top, pixels(r.left + r.width) - left, pixels(r.top + r.height) - top);
}

} // namespace norvane::ui
