#pragma once
// The show-answer window: the key of the question the exam window named in showans, with its
// explanation and a count-up clock. It only reads: the key table never changes during an exam.
// Return brings the exam window back as it was, unless the countdown has ended the exam
// meanwhile.
#include "exam/Clock.h"
#include "ui/Window.h"

#include <memory>

namespace norvane::app {
class AppContext;
}
namespace norvane::store {
class BoundView;
}
namespace norvane::ui {
class Binding;
}

namespace norvane::exam {

class Form5 : public ui::Window {
public:
    explicit Form5(app::AppContext& context);
    ~Form5() override;

    // "&Return".
    void returnToExam();

    store::BoundView* view() const { return data1_.get(); }
    const Clock& clock() const { return clock_; }

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;
    void onLoad() override;
    void openBoundViews() override;
    void onUnload() override;
    // The close box leads back as Return does: closing alone would leave the exam hidden.
    void onCloseBox() override { returnToExam(); }

private:
    app::AppContext& context_;
    Clock clock_{Clock::Mode::CountUp};
    std::unique_ptr<store::BoundView> data1_;
    std::unique_ptr<ui::Binding> binding_;
};

// Reads the fields the window shows from the bank's key table; a store error when one of them
// (or the table) cannot be read. The exam runs it before it records the question to show.
void checkAnswerKeyReadable(app::AppContext& context, int bank);

// Shows the exam window again when the exam is still running (its window loaded); after the
// countdown has ended the exam, showing it would open a second exam behind the score sheet.
void showExamWindowIfRunning(app::AppContext& context);

} // namespace norvane::exam
