#pragma once
// The About box: the program's icon, title, version and edition description, an etched
// separator, the copying warning, "OK" (Enter and Esc press it too) and "&System Info...".
// Each "&About " loads it afresh and OK closes (unloads) it.
#include "ui/Window.h"

class QLabel;

namespace norvane::app {
class AppContext;
}

namespace norvane::shell {

inline constexpr const char* kAboutDisclaimer =
    "Warning: this practice test is protected by copyright. Neither the test nor any part of it may be "
    "copied or distributed in any form without the written consent of the publisher.";

class frmAbout : public ui::Window {
public:
    explicit frmAbout(app::AppContext& context);

    void ok();
    void systemInfo();

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;
    void onLoad() override;
    void onUnload() override;

private:
    app::AppContext& context_;
    QLabel* lblTitle_ = nullptr;
    QLabel* lblVersion_ = nullptr;
};

} // namespace norvane::shell
