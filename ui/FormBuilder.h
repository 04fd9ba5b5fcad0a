#pragma once
// Creates a window's controls at their twip positions on a fresh form: labels, text boxes,
// check boxes, option buttons, command buttons, picture boxes, frames, lines, hyperlinks,
// menus and timers. Each control gets its name (an array element "name(index)") as its
// objectName. Controls go on the client area unless a container (a frame) is given;
// positions are then relative to the container.
#include "ui/CheckBox.h"
#include "ui/ControlName.h"
#include "ui/Fonts.h"
#include "ui/PictureBox.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"

#include <functional>
#include <string>

class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

namespace norvane::ui {

class BrowserService;
class ClickableLabel;
class ClickablePictureBox;
class FormWidget;
class Frame;
class Hyperlink;
class Line;
class OptionButton;
class Timer;
class Window;

enum class ButtonRole { Plain, Default, Cancel, DefaultAndCancel };

class FormBuilder {
public:
    FormBuilder(FormWidget& form, Window& owner, bool manualTimers);

    const TwipScale& scale() const;
    QWidget* client() const;

    QLabel* label(const ControlName& name, const QString& caption, const TwipRect& at, QWidget* container = nullptr);
    TextBox* textBox(const ControlName& name, TextBoxKind kind, const TwipRect& at, QWidget* container = nullptr);
    CheckBox* checkBox(const ControlName& name, const QString& caption, const TwipRect& at,
                        QWidget* container = nullptr);
    OptionButton* optionButton(const ControlName& name, const QString& caption, const TwipRect& at,
                               QWidget* container = nullptr);
    // "&" in the caption marks the Alt-key letter.
    QPushButton* commandButton(const ControlName& name, const QString& caption, const TwipRect& at,
                               std::function<void()> onClick, ButtonRole role = ButtonRole::Plain,
                               QWidget* container = nullptr);
    PictureBox* pictureBox(const ControlName& name, const TwipRect& at, PictureFit fit = PictureFit::Clip,
                           bool border = true, QWidget* container = nullptr);
    // A label and a picture box used as buttons: a click (or Space, Enter) runs `onClick` under
    // the window's failure guard, as a command button's does.
    ClickableLabel* clickableLabel(const ControlName& name, const QString& caption, const TwipRect& at,
                                   std::function<void()> onClick, QWidget* container = nullptr);
    ClickablePictureBox* clickablePictureBox(const ControlName& name, const TwipRect& at,
                                             std::function<void()> onClick, bool border = true,
                                             QWidget* container = nullptr);
    Frame* frame(const ControlName& name, const QString& caption, const TwipRect& at, QWidget* container = nullptr);
    // A line from (x1, y1) to (x2, y2) in twips, `widthPixels` wide.
    Line* line(const ControlName& name, int x1, int y1, int x2, int y2, const QColor& colour, int widthPixels = 1,
               QWidget* container = nullptr);
    Hyperlink* hyperlink(const ControlName& name, const QString& text, const std::string& address,
                         const TwipRect& at, BrowserService& browser, QWidget* container = nullptr);

    // A menu of the menu bar, in the order created; "&" marks the access key.
    QMenu* menu(const std::string& name, const QString& caption);
    QAction* menuItem(QMenu* menu, const std::string& name, const QString& caption, bool enabled,
                      std::function<void()> onChoose);

    // A click on a check box or option button (by the candidate, mouse or Space), or on a
    // frame's bare surface, runs the handler under the window's failure guard.
    void onClick(QAbstractButton* button, std::function<void()> handler);
    void onClick(Frame* frame, std::function<void()> handler);

    // A timer of the window; it ticks while the window is loaded, and goes when it unloads. A
    // tick is skipped while a handler of the window runs; a tick that fails stops the timer.
    Timer* timer(const std::string& name, int intervalMs, bool enabled, std::function<void()> onTick);

private:
    QWidget* place(QWidget* control, const ControlName& name, const TwipRect& at);
    QWidget* containerOr(QWidget* container) const;

    FormWidget& form_;
    Window& owner_;
    bool manualTimers_;
};

// Look helpers for controls made by the builder.
void setFont(QWidget& control, const FontLook& font);
void setBackColour(QWidget& control, const QColor& colour);
void setForeColour(QWidget& control, const QColor& colour);
// A one-line label whose text is wider than the label (a longer date format, a font wider than
// the design font) grows to show it whole: sideways from its centre when its text is centred,
// to the right otherwise. A label wide enough is left as it is.
void fitOneLine(QLabel& label);

} // namespace norvane::ui
