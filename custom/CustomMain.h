#pragma once
// The main window of the program on the user's own banks: the shipped main window's menus, its
// Exam and Review entries naming the (at most three) banks of the shelf, and in Study the
// import ("Open Question Bank...") and the choice of banks ("Banks..."). An entry first makes
// its bank the one the windows work on, then does what the shipped entry does for bank 1.
#include "ui/Window.h"

#include <array>

class QAction;

namespace norvane::app {
class AppContext;
}

namespace norvane::custom {

class Shelf;

class CustomMain : public ui::Window {
public:
    CustomMain(app::AppContext& context, Shelf& shelf);

    void chooseExam(int slot);
    void chooseReview(int slot);
    void chooseOpen();
    // The menus after the shelf changed (an import, a choice of banks).
    void refreshMenus();

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;
    void onCloseBox() override;

private:
    // Makes the bank of `slot` (1..3) the active one; false, and told, when it cannot be.
    bool activateSlot(int slot);
    // Study's and the history's entries need a bank to work on.
    bool activateAny();

    app::AppContext& context_;
    Shelf& shelf_;
    std::array<QAction*, 3> examEntries_{};
    std::array<QAction*, 3> reviewEntries_{};
};

} // namespace norvane::custom
