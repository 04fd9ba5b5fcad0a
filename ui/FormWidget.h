#pragma once
// The on-screen part of a loaded window: a top-level window with an optional menu bar and a
// client area on which controls sit at fixed positions. It exists only while its window is
// loaded; everything on it goes when the window unloads.
#include "ui/FormLook.h"
#include "ui/Twips.h"

#include <QMainWindow>
#include <QPointer>
#include <QPushButton>

namespace norvane::ui {

class Window;

class FormWidget : public QMainWindow {
    Q_OBJECT
public:
    FormWidget(Window& owner, const FormLook& look, const TwipScale& scale);

    Window& owner() const { return owner_; }
    const TwipScale& scale() const { return scale_; }
    // The area controls are placed on, below the menu bar; what printing a window prints.
    QWidget* client() const { return client_; }

    // Enter presses the default button and Esc the cancel button, wherever the focus is, unless
    // the focused control takes the key itself (a multi-line text box takes Enter; a focused
    // button is pressed by Enter itself). One button may be both.
    void setDefaultButton(QPushButton* button);
    void setCancelButton(QPushButton* button);
    QPushButton* defaultButton() const { return defaultButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

    // Sizes the window to its client size (plus the menu bar, if any) once its controls exist.
    // A window that opens maximised takes the menu bar's height when it is first restored.
    void settleSize();

    // Routes the keys of every control now on the form through the owner's key preview.
    void watchKeysOfControls();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Window& owner_;
    TwipScale scale_;
    QWidget* client_;
    QSize clientSize_;
    bool fixedSize_;
    bool menuHeightPending_ = false;
    QPointer<QPushButton> defaultButton_;
    QPointer<QPushButton> cancelButton_;
};

} // namespace norvane::ui
