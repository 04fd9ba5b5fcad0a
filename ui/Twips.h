#pragma once
// Layouts are given in twips (1440 to the inch). They are turned into pixels with the screen's
// logical DPI, so that a layout keeps its proportions to the fonts on any screen.
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;

namespace norvane::ui {

inline constexpr int kTwipsPerInch = 1440;

// Left, top, width, height in twips.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class TwipScale {
public:
    explicit TwipScale(double logicalDpi) : dpi_(logicalDpi) {}
    // The scale of the given screen, or of the primary screen; 96 DPI when there is none.
    static TwipScale forScreen(const QScreen* screen = nullptr);

    double dpi() const { return dpi_; }
    int pixels(int twips) const;
    QPoint point(int leftTwips, int topTwips) const;
    QSize size(int widthTwips, int heightTwips) const;
    // Edges are rounded, not the width and height, so that neighbours stay flush.
    QRect rect(const TwipRect& r) const;

private:
    double dpi_;
};

} // namespace norvane::ui
