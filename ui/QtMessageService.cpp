/*
 * Shows message boxes and one-line input dialogs over the active window. It turns the program's
 * button and icon choices into Qt's, and turns the pressed button back into a MessageResult.
 */
#include "ui/QtServices.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace norvane::ui {

MessageResult QtMessageService::show(const std::string& text, MessageButtons buttons, MessageIcon icon)
{
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QString::fromStdString(title_), QString::fromStdString(text),
                    buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    QApplication::activeWindow());
    // Enter answers Yes, while Escape or the close box answers No.
    if (buttons == MessageButtons::YesNo) {
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    }
    const int pressed = box.exec();
    // An OK box reports Ok however it was closed.
    if (buttons == MessageButtons::Ok)
        return MessageResult::Ok;
    return pressed == QMessageBox::Yes ? MessageResult::Yes : MessageResult::No;
}

std::string QtInputService::ask(const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), QString::fromStdString(title),
                                               QString::fromStdString(prompt), QLineEdit::Normal,
                                               QString::fromStdString(defaultText), &ok);
    // Cancel gives an empty string, the same as an empty answer.
    return ok ? text.toStdString() : std::string();
}

} // namespace norvane::ui
