#pragma once
// The four information screens of the Help menu, one window built four ways: Navigation
// (Form31), Certification (Form32), Read Me (Form33) and Ordering (Form34). Each holds a fixed
// text, a Return button and links to the help pages shipped with the program. Return only
// hides the screen, so a screen shown again is scrolled and edited as it was left; text typed
// into the Read Me and Ordering boxes lasts until the program ends and is never saved.
#include "ui/Window.h"

#include <string>

namespace norvane::app {
class AppContext;
}

namespace norvane::shell {

class InformationScreen : public ui::Window {
public:
    // `screen` 1 to 4.
    InformationScreen(app::AppContext& context, int screen);

    int screen() const { return screen_; }
    // "&Return" / "Return".
    void returnToMain();

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;

private:
    void linkFailed(const std::string& address);

    app::AppContext& context_;
    int screen_;
};

} // namespace norvane::shell
