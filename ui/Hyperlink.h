#pragma once
// A hyperlink control: shows its text underlined; a click opens its web address in the
// system's browser.
#include <QLabel>

#include <string>

namespace norvane::ui {

class BrowserService;

class Hyperlink : public QLabel {
    Q_OBJECT
public:
    Hyperlink(QWidget* parent, const QString& text, std::string address, BrowserService& browser);

    const std::string& address() const { return address_; }
    // What a click does.
    void click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void keepUnderlined();

    std::string address_;
    BrowserService& browser_;
};

} // namespace norvane::ui
