#pragma once
// "Banks...": every bank of the per-user folder, ticked when the Exam and Review menus list it;
// OK keeps the (at most three) ticked ones for the menus, Cancel keeps what was there. A bank
// that cannot be opened is listed with why, and cannot be ticked; a bank whose file has moved or
// gone is listed as such (its questions are the program's own copy, so it works on). "Remove
// Bank..." removes the bank chosen in the list.
#include "ui/Window.h"

class QListWidget;

namespace norvane::app {
class AppContext;
}

namespace norvane::custom {

class Shelf;

class frmBanks : public ui::Window {
public:
    frmBanks(app::AppContext& context, Shelf& shelf);

    void ok();
    void cancel();
    // "Remove Bank..." on the bank chosen in the list: asks first, then whether its score
    // history goes too (kept unless the user says so).
    void removeChosen();

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;
    void onLoad() override;
    void onUnload() override;

private:
    void fillList();

    app::AppContext& context_;
    Shelf& shelf_;
    QListWidget* lstBanks_ = nullptr;
};

} // namespace norvane::custom
