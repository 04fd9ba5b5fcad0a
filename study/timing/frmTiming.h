#pragma once
// The Timing dialog (Study > Timing...): the candidate's time limit (the edition's, a multiple
// of it, or none), how the exam's clock shows, and which warnings come before the end. OK keeps
// them in the program's timing file for the exams that follow; Cancel and the close box keep
// what was there. Every way out unloads it, so each opening reads the file afresh.
#include "study/timing/TimingSettings.h"
#include "ui/Window.h"

#include <array>

class QDoubleSpinBox;
class QLabel;

namespace norvane::app {
class AppContext;
}
namespace norvane::ui {
class CheckBox;
class OptionButton;
}

namespace norvane::study::timing {

inline constexpr const char* kTimingCaption = "Timing";

class frmTiming : public ui::Window {
public:
    explicit frmTiming(app::AppContext& context);

    // What the controls say now.
    TimingSettings chosen() const;
    void showSettings(const TimingSettings& settings);
    // OK: keeps the choice (a file that cannot be written is told, and the dialog closes) and
    // closes. Cancel: closes.
    void ok();
    void cancel();
    void restoreDefaults();

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;
    void onLoad() override;
    void onUnload() override;

private:
    void showLimit();

    app::AppContext& context_;
    std::array<ui::OptionButton*, 6> limits_{};  // in the order of LimitChoice
    std::array<ui::OptionButton*, 3> clocks_{};  // in the order of ClockMode
    QDoubleSpinBox* custom_ = nullptr;
    QLabel* limitLine_ = nullptr;
    ui::CheckBox* warnFive_ = nullptr;
    ui::CheckBox* warnOne_ = nullptr;
};

} // namespace norvane::study::timing
