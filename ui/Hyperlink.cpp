/*
 * A label that works as a link: the constructor underlines, colours and makes it focusable. A
 * left-button release inside it, or Enter, Return or Space with no modifier but the keypad's, goes
 * through click, which asks the browser service and emits cannotOpen with the address when that
 * fails. A focus rectangle is drawn over the label while it has the focus.
 */
#include "ui/Hyperlink.h"

#include "ui/BrowserService.h"
#include "ui/Colours.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace norvane::ui {

Hyperlink::Hyperlink(QWidget* parent, const QString& text, std::string address, BrowserService& browser)
    : QLabel(text, parent), address_(std::move(address)), browser_(browser)
{
    keepUnderlined();
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colours::kHyperlink.toQColor());
    setPalette(p);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(text);
}

void Hyperlink::keepUnderlined()
{
    // setFont raises a FontChange that comes back here through changeEvent; this check ends that
    // round instead of setting the font again.
    if (font().underline())
        return;
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
}

void Hyperlink::changeEvent(QEvent* event)
{
    // A font given to the link later must not lose the underline that marks it as a link.
    if (event->type() == QEvent::FontChange)
        keepUnderlined();
    QLabel::changeEvent(event);
}

bool Hyperlink::click()
{
    if (browser_.openAddress(address_))
        return true;
    emit cannotOpen(QString::fromStdString(address_));
    return false;
}

void Hyperlink::keyPressEvent(QKeyEvent* event)
{
    // A link that takes the focus must also be usable from the keyboard.
    const bool activates = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (activates && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        event->accept();
        click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void Hyperlink::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left-button release still inside the label counts, so pressing and then dragging off
    // the link opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
    QLabel::mouseReleaseEvent(event);
}

void Hyperlink::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // One pixel off the right and bottom keeps the rectangle's far edges inside the contents.
    option.rect = contentsRect().adjusted(0, 0, -1, -1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

} // namespace norvane::ui
