/*
 * Wraps either a QLineEdit or a QPlainTextEdit, chosen once by the kind. Exactly one of line_ and
 * lines_ is set, and every method picks the one present. Both editors' change signals are
 * forwarded as changed, and focus given to the box passes to the editor.
 */
#include "ui/TextBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace norvane::ui {

TextBox::TextBox(QWidget* parent, TextBoxKind kind) : QWidget(parent), kind_(kind)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* inner = nullptr;
    if (kind == TextBoxKind::SingleLine) {
        line_ = new QLineEdit(this);
        connect(line_, &QLineEdit::textChanged, this, &TextBox::changed);
        inner = line_;
    } else {
        lines_ = new QPlainTextEdit(this);
        lines_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        lines_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        lines_->setVerticalScrollBarPolicy(kind == TextBoxKind::MultiLineScrolling ? Qt::ScrollBarAlwaysOn
                                                                                   : Qt::ScrollBarAlwaysOff);
        // Tab moves to the next control instead of typing a tab character.
        lines_->setTabChangesFocus(true);
        connect(lines_, &QPlainTextEdit::textChanged, this, &TextBox::changed);
        inner = lines_;
    }
    inner->setObjectName(QStringLiteral("editor"));
    layout->addWidget(inner);
    setFocusProxy(inner);
    setFocusPolicy(Qt::StrongFocus);
}

QString TextBox::text() const
{
    return line_ ? line_->text() : lines_->toPlainText();
}

void TextBox::setText(const QString& text)
{
    // Equal text is ignored, so changed does not fire and the caret and scroll position stay where
    // they are.
    if (text == this->text())
        return;
    if (line_) {
        line_->setText(text);
        // Puts the caret at the start, so a long single line shows its beginning rather than its
        // end.
        line_->setCursorPosition(0);
    } else {
        lines_->setPlainText(text);
    }
}

void TextBox::setLocked(bool locked)
{
    if (line_)
        line_->setReadOnly(locked);
    else
        lines_->setReadOnly(locked);
}

bool TextBox::isLocked() const
{
    return line_ ? line_->isReadOnly() : lines_->isReadOnly();
}

void TextBox::setBackColour(const QColor& colour)
{
    QWidget* inner = editor();
    QPalette palette = inner->palette();
    // Base is the colour behind the typed text, and it is set on the inner editor itself.
    palette.setColor(QPalette::Base, colour);
    inner->setPalette(palette);
}

QWidget* TextBox::editor() const
{
    return line_ ? static_cast<QWidget*>(line_) : static_cast<QWidget*>(lines_);
}

} // namespace norvane::ui
