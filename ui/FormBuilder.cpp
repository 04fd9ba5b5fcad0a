/*
 * Creates each control as a child of the given container or of the form's client area, names it
 * with applyName, places it by converting its twip rectangle through the form's scale, and shows
 * it. Every callback it wires, from clicks and menu items to timer ticks, goes through the owning
 * Window's runHandler instead of being called directly. The free helpers after the class change a
 * built control's font, colours or width.
 */
#include "ui/FormBuilder.h"

#include "ui/ClickableLabel.h"
#include "ui/ClickablePictureBox.h"
#include "ui/Frame.h"
#include "ui/FormWidget.h"
#include "ui/Hyperlink.h"
#include "ui/Line.h"
#include "ui/OptionButton.h"
#include "ui/Timer.h"
#include "ui/Window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace norvane::ui {

FormBuilder::FormBuilder(FormWidget& form, Window& owner, bool manualTimers)
    : form_(form), owner_(owner), manualTimers_(manualTimers)
{
}

const TwipScale& FormBuilder::scale() const
{
    return form_.scale();
}

QWidget* FormBuilder::client() const
{
    return form_.client();
}

// A null container means the client area, and positions count from its top-left corner.
QWidget* FormBuilder::containerOr(QWidget* container) const
{
    return container ? container : form_.client();
}

// A child created on a parent that is already visible stays hidden until show() is called, so
// place() ends with it.
QWidget* FormBuilder::place(QWidget* control, const ControlName& name, const TwipRect& at)
{
    applyName(*control, name);
    control->setGeometry(scale().rect(at));
    control->show();
    return control;
}

QLabel* FormBuilder::label(const ControlName& name, const QString& caption, const TwipRect& at, QWidget* container)
{
    auto* label = new QLabel(caption, containerOr(container));
    // With plain text format, a caption holding "<" shows as typed instead of being read as rich
    // text.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    place(label, name, at);
    return label;
}

TextBox* FormBuilder::textBox(const ControlName& name, TextBoxKind kind, const TwipRect& at, QWidget* container)
{
    auto* box = new TextBox(containerOr(container), kind);
    place(box, name, at);
    return box;
}

CheckBox* FormBuilder::checkBox(const ControlName& name, const QString& caption, const TwipRect& at,
                                QWidget* container)
{
    auto* box = new CheckBox(caption, containerOr(container));
    place(box, name, at);
    return box;
}

OptionButton* FormBuilder::optionButton(const ControlName& name, const QString& caption, const TwipRect& at,
                                        QWidget* container)
{
    auto* button = new OptionButton(caption, containerOr(container));
    place(button, name, at);
    return button;
}

QPushButton* FormBuilder::commandButton(const ControlName& name, const QString& caption, const TwipRect& at,
                                        std::function<void()> onClick, ButtonRole role, QWidget* container)
{
    auto* button = new QPushButton(caption, containerOr(container));
    // Enter presses a focused button, as Space does.
    button->setAutoDefault(true);
    if (onClick)
        QObject::connect(button, &QPushButton::clicked, button,
                         [&owner = owner_, handler = std::move(onClick)] { owner.runHandler(handler); });
    // With DefaultAndCancel, one button becomes both the form's default button and its cancel
    // button.
    if (role == ButtonRole::Default || role == ButtonRole::DefaultAndCancel)
        form_.setDefaultButton(button);
    if (role == ButtonRole::Cancel || role == ButtonRole::DefaultAndCancel)
        form_.setCancelButton(button);
    place(button, name, at);
    return button;
}

PictureBox* FormBuilder::pictureBox(const ControlName& name, const TwipRect& at, PictureFit fit, bool border,
                                    QWidget* container)
{
    auto* box = new PictureBox(containerOr(container), fit, border);
    place(box, name, at);
    return box;
}

ClickableLabel* FormBuilder::clickableLabel(const ControlName& name, const QString& caption, const TwipRect& at,
                                            std::function<void()> onClick, QWidget* container)
{
    auto* label = new ClickableLabel(caption, containerOr(container));
    // The text setup matches label(), so a clickable label looks like a plain one.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    if (onClick)
        QObject::connect(label, &ClickableLabel::clicked, label,
                         [&owner = owner_, handler = std::move(onClick)] { owner.runHandler(handler); });
    place(label, name, at);
    return label;
}

ClickablePictureBox* FormBuilder::clickablePictureBox(const ControlName& name, const TwipRect& at,
                                                      std::function<void()> onClick, bool border,
                                                      QWidget* container)
{
    auto* box = new ClickablePictureBox(containerOr(container), border);
    if (onClick)
        QObject::connect(box, &ClickablePictureBox::clicked, box,
                         [&owner = owner_, handler = std::move(onClick)] { owner.runHandler(handler); });
    place(box, name, at);
    return box;
}

Frame* FormBuilder::frame(const ControlName& name, const QString& caption, const TwipRect& at, QWidget* container)
{
    auto* frame = new Frame(caption, containerOr(container));
    place(frame, name, at);
    return frame;
}

Line* FormBuilder::line(const ControlName& name, int x1, int y1, int x2, int y2, const QColor& colour,
                        int widthPixels, QWidget* container)
{
    // A line takes two end points from the scale instead of a rectangle, so it skips place() and
    // is named and shown here.
    auto* line = new Line(containerOr(container), scale().point(x1, y1), scale().point(x2, y2), colour, widthPixels);
    applyName(*line, name);
    line->show();
    return line;
}

Hyperlink* FormBuilder::hyperlink(const ControlName& name, const QString& text, const std::string& address,
                                  const TwipRect& at, BrowserService& browser, QWidget* container)
{
    auto* link = new Hyperlink(containerOr(container), text, address, browser);
    place(link, name, at);
    return link;
}

QMenu* FormBuilder::menu(const std::string& name, const QString& caption)
{
    QMenuBar* bar = form_.menuBar();
    // On the first menu only, the bar's Window colour goes back to the application palette's. A
    // background colour set on the form then does not paint the bar.
    if (bar->actions().isEmpty()) {
        // The form's background colour is its client area's; the bar keeps the desktop's.
        QPalette desktop = bar->palette();
        desktop.setColor(QPalette::Window, QApplication::palette(bar).color(QPalette::Window));
        bar->setPalette(desktop);
    }
    QMenu* menu = bar->addMenu(caption);
    // A drop-down is a window of its own and would not take a font set on the form by itself.
    if (form_.testAttribute(Qt::WA_SetFont))
        menu->setFont(form_.font());
    menu->setObjectName(QString::fromStdString(name));
    // The menu and its bar action share the name, so either one can be found by objectName.
    menu->menuAction()->setObjectName(QString::fromStdString(name));
    return menu;
}

QAction* FormBuilder::menuItem(QMenu* menu, const std::string& name, const QString& caption, bool enabled,
                               std::function<void()> onChoose)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromStdString(name));
    action->setEnabled(enabled);
    // The handler runs on triggered, from a click or a shortcut, under runHandler. A disabled item
    // is still created and named.
    if (onChoose)
        QObject::connect(action, &QAction::triggered, action,
                         [&owner = owner_, handler = std::move(onChoose)] { owner.runHandler(handler); });
    return action;
}

Timer* FormBuilder::timer(const std::string& name, int intervalMs, bool enabled, std::function<void()> onTick)
{
    // The timer is parented to the form, and manualTimers_ is passed through unchanged.
    auto* timer = new Timer(&form_, intervalMs, enabled, nullptr, manualTimers_);
    if (onTick)
        timer->setHandler([&owner = owner_, timer, handler = std::move(onTick)] {
            // Qt keeps timers running inside a message box a handler opened: a tick never runs
            // into an unfinished handler (or load) of its own window; that tick is skipped.
            if (owner.isBusy())
                return;
            // A failing tick would fail again every second: it is told once and its timer stops.
            if (!owner.runHandler(handler))
                timer->setEnabled(false);
        });
    timer->setObjectName(QString::fromStdString(name));
    // The Window adopts the timer only after its handler and name are set.
    owner_.adoptTimer(*timer);
    return timer;
}

void FormBuilder::onClick(QAbstractButton* button, std::function<void()> handler)
{
    // connectHandler wraps a signal of an existing control in runHandler, here clicked or
    // surfaceClicked.
    owner_.connectHandler(button, &QAbstractButton::clicked, std::move(handler));
}

void FormBuilder::onClick(Frame* frame, std::function<void()> handler)
{
    owner_.connectHandler(frame, &Frame::surfaceClicked, std::move(handler));
}

void setFont(QWidget& control, const FontLook& font)
{
    control.setFont(makeFont(font));
}

void setBackColour(QWidget& control, const QColor& colour)
{
    // A TextBox handles its own back colour and gets no palette change here.
    if (auto* box = qobject_cast<TextBox*>(&control)) {
        box->setBackColour(colour);
        return;
    }
    QPalette palette = control.palette();
    // Button is set as well because push buttons paint from it. Auto-fill makes widgets such as
    // QLabel paint the background at all.
    palette.setColor(control.backgroundRole(), colour);
    palette.setColor(QPalette::Button, colour);
    control.setPalette(palette);
    control.setAutoFillBackground(true);
}

void setForeColour(QWidget& control, const QColor& colour)
{
    QPalette palette = control.palette();
    // These three roles cover labels, edit fields and buttons.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    control.setPalette(palette);
}

void fitOneLine(QLabel& label)
{
    label.setWordWrap(false);
    // The needed width is the text's advance, plus the frame on both sides, plus 4. Text of 100
    // with a frame of 1 needs 106.
    const int needed = label.fontMetrics().horizontalAdvance(label.text()) + 2 * label.frameWidth() + 4;
    const int extra = needed - label.width();
    if (extra <= 0)
        return;
    // Centred text grows half the extra to each side. A label at x 50 with width 80 that needs 100
    // moves to x 40.
    const int left = (label.alignment() & Qt::AlignHCenter) ? label.x() - extra / 2 : label.x();
    label.setGeometry(left, label.y(), needed, label.height());
}

} // namespace norvane::ui
