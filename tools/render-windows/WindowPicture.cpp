/*
 * Composes a window picture by grabbing the form's own rendering and painting it into a larger
 * image with a 3-pixel grey border. Unless the form is frameless, it also draws a 22-pixel title
 * bar with a gradient, the window title and frame buttons. pictureWithMenu starts from that
 * picture and paints a grabbed menu under its menu-bar title, using the same offsets as the frame.
 */
#include "tools/render-windows/WindowPicture.h"

#include "ui/FormWidget.h"

#include <QAction>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace norvane::tools {

namespace {
constexpr int kBorder = 3;
constexpr int kTitleHeight = 22;

bool hasTitleBar(const ui::FormWidget& form)
{
    return !(form.windowFlags() & Qt::FramelessWindowHint);
}

void drawFrameButton(QPainter& p, const QRect& box, const QString& glyph)
{
    p.setPen(QColor(64, 64, 64));
    p.setBrush(QColor(212, 208, 200));
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, glyph);
}

int titleOffset(const ui::FormWidget& form)
{
    // The body starts 25 pixels down with a title bar and 3 without.
    return hasTitleBar(form) ? kBorder + kTitleHeight : kBorder;
}
} // namespace

QImage pictureOfWindow(ui::FormWidget& form)
{
    const QPixmap body = form.grab();
    const int top = titleOffset(form);
    // A 400 by 300 form becomes 406 by 328 with a title bar, or 406 by 306 without.
    QImage picture(body.width() + 2 * kBorder, body.height() + top + kBorder, QImage::Format_RGB32);
    picture.fill(QColor(212, 208, 200));

    QPainter p(&picture);
    p.setPen(QColor(64, 64, 64));
    p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    if (hasTitleBar(form)) {
        // The bar is 20 rows tall, so 2 grey rows of the 22 separate it from the form.
        const QRect bar(kBorder, kBorder, body.width(), kTitleHeight - 2);
        QLinearGradient shade(bar.topLeft(), bar.topRight());
        shade.setColorAt(0, QColor(10, 36, 106));
        shade.setColorAt(1, QColor(166, 202, 240));
        p.fillRect(bar, shade);
        QFont captionFont(QStringLiteral("Liberation Sans"));
        captionFont.setPixelSize(12);
        captionFont.setBold(true);
        p.setFont(captionFont);
        p.setPen(Qt::white);
        p.drawText(bar.adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, form.windowTitle());

        QRect box(bar.right() - 18, bar.top() + 2, 16, 14);
        drawFrameButton(p, box, QStringLiteral("x"));
        // Dialogs get only the close box; other windows also get maximise and minimise, 18 and 34
        // pixels to its left.
        if (form.windowType() != Qt::Dialog) {
            drawFrameButton(p, box.translated(-18, 0), QStringLiteral("□"));
            drawFrameButton(p, box.translated(-34, 0), QStringLiteral("_"));
        }
    }
    p.drawPixmap(kBorder, top, body);
    return picture;
}

QImage pictureWithMenu(ui::FormWidget& form, QMenu& menu)
{
    QImage picture = pictureOfWindow(form);
    QMenuBar* bar = form.menuBar();
    const QRect title = bar->actionGeometry(menu.menuAction());
    // Polishing and resizing before the grab give the menu its real size even though it is never
    // shown.
    menu.ensurePolished();
    menu.adjustSize();
    const QPixmap dropped = menu.grab();
    QPainter p(&picture);
    // Menu-bar geometry is relative to the form, so the frame's border and title offsets are added
    // to place the menu just below its title.
    const QPoint at(kBorder + bar->x() + title.left(), titleOffset(form) + bar->y() + title.bottom() + 1);
    p.drawPixmap(at, dropped);
    p.setPen(QColor(64, 64, 64));
    p.drawRect(QRect(at, dropped.size()).adjusted(0, 0, -1, -1));
    return picture;
}

} // namespace norvane::tools
