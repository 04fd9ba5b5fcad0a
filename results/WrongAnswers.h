#pragma once
// The wrong-answers review of one bank (Form41, Form42, Form43: one class, three names): the
// questions whose recorded choices differ from the key, one at a time, with the correct
// choices left of each answer, the candidate's choices right of it, the explanation and the
// category. Its close box does what "&Score Report" does. Read-only throughout: nothing ticked or typed here reaches the store. An exam
// answered without a fault gives an empty review, on which every button is harmless.
#include "ui/ControlArray.h"
#include "ui/Window.h"

#include <memory>

class QPushButton;

namespace norvane::store {
class BoundView;
}
namespace norvane::app {
class AppContext;
}
namespace norvane::ui {
class Binding;
class CheckBox;
class TextBox;
}

namespace norvane::results {

class WrongAnswers : public ui::Window {
public:
    WrongAnswers(app::AppContext& context, int bank);
    ~WrongAnswers() override;

    int bank() const { return bank_; }
    // The view's rows and where it stands (tests and the print title read them).
    const store::BoundView* view() const { return rav_.get(); }

    // "&Next Question", "&Previous Question", the exhibit control, "&Print Question",
    // "&Score Report".
    void nextQuestion();
    void previousQuestion();
    void openExhibit();
    void printQuestion();
    void scoreReport();

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;
    void onLoad() override;
    void openBoundViews() override;
    void onUnload() override;
    void onCloseBox() override;

private:
    void showExhibitControlForRow();
    // The question box says where the row stands in the review ("Question 2 of 5 answered
    // wrongly"); after a move (`focus`) it takes the focus, so the new question is read.
    void showPosition(bool focus);
    std::string currentDiagram() const;

    app::AppContext& context_;
    int bank_;
    std::unique_ptr<store::BoundView> rav_;
    std::unique_ptr<ui::Binding> binding_;
    QWidget* picture1_ = nullptr;
    ui::TextBox* question_ = nullptr;
};

} // namespace norvane::results
