#pragma once
// The main window: an empty, maximised window whose menus launch an exam, start the review
// of a bank, open the information screens and the About box, and end the program.
#include "ui/Window.h"

namespace norvane::app {
class AppContext;
}

namespace norvane::shell {

class Form1 : public ui::Window {
public:
    explicit Form1(app::AppContext& context);

    // The menu handlers, as the entries run them.
    void chooseExam(int bank);
    void chooseReview(int bank);
    void chooseExit();

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;
    // Closing the main window through its frame asks the same question as Exit.
    void onCloseBox() override { chooseExit(); }

private:
    app::AppContext& context_;
};

} // namespace norvane::shell
