#pragma once
// A hyperlink control: shows its text underlined; a click, or Enter or Space while it has the
// focus, opens its web address in the system's browser. When the browser cannot be asked to
// open it, cannotOpen tells the window, which says so in its own words.
#include <QLabel>

#include <string>

namespace norvane::ui {

class BrowserService;

class Hyperlink : public QLabel {
    Q_OBJECT
public:
    Hyperlink(QWidget* parent, const QString& text, std::string address, BrowserService& browser);

    const std::string& address() const { return address_; }
    // What a click does; false when the address could not be opened.
    bool click();

signals:
    void cannotOpen(const QString& address);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A dotted focus rectangle shows where Enter and Space go.
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void keepUnderlined();

    std::string address_;
    BrowserService& browser_;
};

} // namespace norvane::ui
