#pragma once
// The notice of the launch flow ("Please Note..."): the number of questions and the time
// allowed. "OK" starts the exam chosen last; "Cancel" goes back to the main window. When the
// candidate's timing is not the standard one, a line under the notice says what it is.
#include "ui/Window.h"

class QLabel;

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
    void onShown() override;
    void onUnload() override { timingLine_ = nullptr; }

private:
    app::AppContext& context_;
    QLabel* timingLine_ = nullptr;
};

} // namespace norvane::shell
