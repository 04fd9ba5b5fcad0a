#pragma once
// A text box: one line, or several with word wrap and optionally a vertical scroll bar.
// Locked means read-only: the text can be selected and scrolled but not changed.
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace norvane::ui {

enum class TextBoxKind { SingleLine, MultiLine, MultiLineScrolling };

class TextBox : public QWidget {
    Q_OBJECT
public:
    TextBox(QWidget* parent, TextBoxKind kind);

    TextBoxKind kind() const { return kind_; }
    bool isMultiLine() const { return kind_ != TextBoxKind::SingleLine; }

    QString text() const;
    void setText(const QString& text);
    void setLocked(bool locked);
    bool isLocked() const;
    void setBackColour(const QColor& colour);
    // The inner editor: the widget that takes the focus and the keys.
    QWidget* editor() const;

signals:
    // The text changed, by typing or by code.
    void changed();

private:
    TextBoxKind kind_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* lines_ = nullptr;
};

} // namespace norvane::ui
