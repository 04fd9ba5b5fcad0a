#include "ui/FormWidget.h"

#include "ui/AccessibleControls.h"
#include "ui/Window.h"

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
    }
    return Qt::Window;
}
} // namespace

FormWidget::FormWidget(Window& owner, const FormLook& look, const TwipScale& scale)
    : QMainWindow(nullptr, flagsFor(look.style)), owner_(owner), scale_(scale), client_(new QWidget(this)),
      fixedSize_(look.style != WindowStyle::Maximised)
{
    installAccessibleControls();
    setObjectName(QString::fromStdString(owner.name()));
    setWindowTitle(QString::fromStdString(look.caption));
    setFont(makeFont(look.font));

    client_->setObjectName(QStringLiteral("clientArea"));
    client_->setAutoFillBackground(true);
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, look.backColour.toQColor());
    client_->setPalette(palette);
    setCentralWidget(client_);

    clientSize_ = scale.size(look.clientWidthTwips, look.clientHeightTwips);
    settleSize();
}

void FormWidget::settleSize()
{
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    const QSize size(clientSize_.width(), clientSize_.height() + menuHeight);
    if (fixedSize_)
        setFixedSize(size);
    else
        resize(size);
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
