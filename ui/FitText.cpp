#include "ui/FitText.h"

#include "ui/AccessibleName.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVariant>

#include <algorithm>

namespace norvane::ui {

namespace {
constexpr double kStepPoints = 0.25;
constexpr const char* kDesignPoints = "norvaneDesignPoints";
// Room the label keeps free at its edges, as a one-line label's text needs.
constexpr int kEdgePixels = 4;
} // namespace

void fitTextInBox(QLabel& label, const QString& text, double smallestPoints)
{
    // Every fit starts from the design size, so a shorter text gets its full size back.
    if (!label.property(kDesignPoints).isValid())
        label.setProperty(kDesignPoints, label.font().pointSizeF());
    QFont font = label.font();
    double points = label.property(kDesignPoints).toDouble();
    font.setPointSizeF(points);

    const int room = label.contentsRect().width() - kEdgePixels;
    while (QFontMetrics(font).horizontalAdvance(text) > room && points > smallestPoints) {
        points = std::max(smallestPoints, points - kStepPoints);
        font.setPointSizeF(points);
    }
    label.setWordWrap(false);
    label.setFont(font);
    setAccessibleName(label, text);
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) <= room) {
        label.setText(text);
        label.setToolTip(QString());
        return;
    }
    label.setText(metrics.elidedText(text, Qt::ElideRight, room));
    label.setToolTip(text);
}

} // namespace norvane::ui
