#include "ui/Hyperlink.h"

#include "ui/BrowserService.h"
#include "ui/Colours.h"

#include <QMouseEvent>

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
}

void Hyperlink::keepUnderlined()
{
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

void Hyperlink::click()
{
    browser_.openAddress(address_);
}

void Hyperlink::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
    QLabel::mouseReleaseEvent(event);
}

} // namespace norvane::ui
