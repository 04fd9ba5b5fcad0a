#pragma once
// The bank review window of one bank (Form11, Form12, Form13): the whole answer key of the
// bank, one question at a time, with its correct choices ticked, its explanation, its exhibit
// and a clock counting the time since the window first opened. The view is a read-only
// snapshot and the choice controls and explanation take no input, so nothing can reach the key.
// End only hides the window: its clock keeps counting, and the next Review choice shows it
// again on question 1.
#include "exam/AnswerMode.h"
#include "exam/Clock.h"
#include "review/ReviewLayout.h"
#include "ui/Window.h"

#include <array>
#include <memory>

class QLabel;
class QWidget;

namespace norvane::app {
class AppContext;
}
namespace norvane::store {
class BoundView;
}
namespace norvane::ui {
class Binding;
class TextBox;
class Timer;
}

namespace norvane::review {

class BankReviewWindow : public ui::Window {
public:
    BankReviewWindow(app::AppContext& context, int bank);
    ~BankReviewWindow() override;

    int bank() const { return bank_; }
    int questionCounter() const { return counter_; }
    const exam::Clock& clock() const { return clock_; }
    // Only the loaded window has a view.
    const store::BoundView* view() const { return rav_.get(); }

    // The buttons and the exhibit control.
    void nextQuestion();
    void previousQuestion();
    void end();
    void openExhibit();

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;
    void onLoad() override;
    void openBoundViews() override;
    void onUnload() override;
    // The frame's close box leaves the review as End does, rather than leaving no window on screen.
    void onCloseBox() override { end(); }

private:
    void recordStep();
    void showCounter();
    bool hasRows() const;
    void markCorrectAnswers();

    app::AppContext& context_;
    int bank_;
    ReviewLayout layout_;
    int counter_ = 0;
    exam::Clock clock_{exam::Clock::Mode::CountUp};

    std::unique_ptr<store::BoundView> rav_;
    std::unique_ptr<ui::Binding> binding_;
    exam::AnswerChoices choices_;
    QLabel* lblCount_ = nullptr;
    QLabel* lblClock_ = nullptr;
    ui::TextBox* question_ = nullptr;
    ui::TextBox* text4_ = nullptr;
    QWidget* exhibit_ = nullptr;
    std::array<ui::TextBox*, 4> answers_{};
    ui::Timer* timer1_ = nullptr;
};

} // namespace norvane::review
