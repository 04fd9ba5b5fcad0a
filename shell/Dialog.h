#pragma once
// The notice of the launch flow ("Please Note..."): the number of questions and the time
// allowed. "OK" starts the exam chosen last; "Cancel" goes back to the main window.
#include "ui/Window.h"

namespace norvane::app {
class AppContext;
}

namespace norvane::shell {

class Dialog : public ui::Window {
public:
    explicit Dialog(app::AppContext& context);

    void ok();
    void cancel();

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;

private:
    app::AppContext& context_;
};

} // namespace norvane::shell
