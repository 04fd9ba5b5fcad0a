#include "ui/FormWidget.h"

#include "ui/AccessibleControls.h"
#include "ui/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace norvane::ui {

namespace {
Qt::WindowFlags flagsFor(WindowStyle style)
{
    switch (style) {
    case WindowStyle::Maximised:
        return Qt::Window;
    case WindowStyle::FixedDialog:
        return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    case WindowStyle::FixedDialogNoTitle:
        return Qt::Dialog | Qt::FramelessWindowHint;
    case WindowStyle::SizeableDialog:
        return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowMaximizeButtonHint;
    }
    return Qt::Window;
}
} // namespace

FormWidget::FormWidget(Window& owner, const FormLook& look, const TwipScale& scale)
    : QMainWindow(nullptr, flagsFor(look.style)), owner_(owner), scale_(scale), client_(new QWidget(this)),
      fixedSize_(look.style == WindowStyle::FixedDialog || look.style == WindowStyle::FixedDialogNoTitle)
{
    installAccessibleControls();
    setObjectName(QString::fromStdString(owner.name()));
    setWindowTitle(QString::fromStdString(look.caption));
    // A form in the program's own font takes it from the application, as its controls do; set
    // on the form, the same font would be resolved again through every control it holds.
    if (const QFont font = makeFont(look.font); font != QApplication::font())
        setFont(font);

    // The form's own background is the client area's: the window fills it once, and the client
    // area and its controls inherit the colour. The menu bar keeps the desktop's colours.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, look.backColour.toQColor());
    setPalette(palette);
    client_->setObjectName(QStringLiteral("clientArea"));
    setCentralWidget(client_);

    clientSize_ = scale.size(look.clientWidthTwips, look.clientHeightTwips);
    settleSize();
}

void FormWidget::settleSize()
{
    QWidget* bar = menuWidget();
    // The bar gets the width it will have: at a new widget's small width it would fold its
    // menus into an overflow list when first measured, only to undo it when the window shows.
    if (bar)
        bar->resize(clientSize_.width(), bar->height());
    if (!fixedSize_) {
        // A resizable window opens maximised: measuring its bar now would lay it out twice.
        // Restored, the window grows by the bar's height, laid out by then.
        menuHeightPending_ = bar != nullptr;
        resize(clientSize_);
        return;
    }
    setFixedSize(clientSize_.width(), clientSize_.height() + (bar ? bar->sizeHint().height() : 0));
}

void FormWidget::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !menuHeightPending_)
        return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    menuHeightPending_ = false;
    if (QWidget* bar = menuWidget())
        resize(clientSize_.width(), clientSize_.height() + bar->sizeHint().height());
}

void FormWidget::setDefaultButton(QPushButton* button)
{
    defaultButton_ = button;
    if (button)
        button->setDefault(true);
}

void FormWidget::setCancelButton(QPushButton* button)
{
    cancelButton_ = button;
}

void FormWidget::watchKeysOfControls()
{
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (owner_.previewKey(*key, *static_cast<QWidget*>(watched)))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    // The close box asks the window; the window decides whether and how it goes.
    event->ignore();
    owner_.closeBoxClicked();
}

void FormWidget::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    auto pressIfUsable = [](QPushButton* button) {
        if (!button || !button->isVisible() || !button->isEnabled())
            return false;
        button->click();
        return true;
    };
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && pressIfUsable(defaultButton_))
        return;
    if (plain && event->key() == Qt::Key_Escape && pressIfUsable(cancelButton_))
        return;
    QMainWindow::keyPressEvent(event);
}

} // namespace norvane::ui
