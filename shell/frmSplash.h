#pragma once
// The test-information screen of the launch flow: the brand, the program version and the
// one row of "Test Information" from the edition's store, shown through a read-only view.
// Any character key typed in it, or a click on its frame, closes (unloads) it; "&Next >>"
// hides it and shows the notice. It stays loaded otherwise, so a later launch shows it again
// without reading the store anew.
#include "ui/Window.h"

#include <memory>

class QLabel;
class QPushButton;

namespace norvane::store {
class BoundView;
}
namespace norvane::app {
class AppContext;
}
namespace norvane::ui {
class Binding;
class Frame;
}

namespace norvane::shell {

class frmSplash : public ui::Window {
public:
    explicit frmSplash(app::AppContext& context);
    ~frmSplash() override;

    // "&Next >>".
    void next();

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;
    void onLoad() override;
    void openBoundViews() override;
    void onUnload() override;
    bool onKeyPreview(QKeyEvent& event, QWidget& target) override;

private:
    app::AppContext& context_;
    std::unique_ptr<store::BoundView> data1_;
    std::unique_ptr<ui::Binding> binding_;
    QLabel* lblVersion_ = nullptr;
    QLabel* lblProductName_ = nullptr;
    QPushButton* command1_ = nullptr;
};

// Whether a key closes the test-information screen: a character key (letters, digits,
// punctuation, Space, Enter, Esc, Backspace) without Ctrl or Alt; not Tab, arrows or
// function keys.
bool isCharacterKey(const QKeyEvent& event);

} // namespace norvane::shell
