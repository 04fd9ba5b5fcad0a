#pragma once
// The exam window: the drawn questions one at a time with their four answers, the candidate's
// marks written to the bank's working table through the exam view on every move, the
// countdown with its pause control, and the ways out to the show-answer window, the exhibit
// viewer and the score sheet. One window serves every bank; ExamCode picks the bank when it
// opens.
#include "exam/AnswerMode.h"
#include "exam/Clock.h"
#include "exam/ItemStates.h"
#include "study/timing/ExamTiming.h"
#include "ui/Window.h"

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace norvane::app {
class AppContext;
}
namespace norvane::store {
class BoundView;
}
namespace norvane::ui {
class Binding;
class ClickableLabel;
class CheckBox;
class ClickablePictureBox;
class TextBox;
}

namespace norvane::exam {

inline constexpr const char* kPauseCaption = "Pause Timer";
inline constexpr const char* kRestartCaption = "Restart Timer";
inline constexpr const char* kEndExamQuestion = "Do you want to end the exam now? Your answers will be scored.";

class Form211 : public ui::Window {
public:
    explicit Form211(app::AppContext& context);
    ~Form211() override;

    // The buttons, the pause control and the exhibit button.
    void nextQuestion();
    void previousQuestion();
    void togglePause();
    void openExhibit();
    void showAnswer();
    // The one way an exam ends: the marks on show are written, the score sheet opens and this
    // window unloads with its countdown.
    void EndExam();

    // Item review: the list of every drawn question opens over the window; a jump saves the
    // question on show as a move does, then shows question `number` (1-based) with its number,
    // answer mode, exhibit button and mark. False, and nothing done, when there is no such
    // question.
    void reviewItems();
    bool jumpTo(int number);
    // Every drawn question in exam order; the question on show as its controls show it, so a
    // change not yet saved counts.
    std::vector<ItemState> itemStates() const;
    // The marks for review, one row per drawn question, following the question on show.
    store::BoundView* markView() const { return marks_.get(); }

    // The exam view while the window is loaded (null otherwise).
    store::BoundView* examView() const { return rav_.get(); }
    const Clock& countdown() const { return countdown_; }
    // The candidate's timing: the limit, the clock's mode, the warnings and the extension.
    study::timing::ExamTiming& timing() { return timing_; }
    // The statement the window chose when it opened.
    const std::string& examStatement() const { return statement_; }

    // At logout or shutdown the question on show is saved as a move would save it.
    void saveBeforeSessionEnd() override;

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;
    void onLoad() override;
    void onUnload() override;
    void onCloseBox() override;

private:
    // The opening's steps; onLoad puts the run state back when they fail.
    void open();
    // The countdown's end of the exam: true once the exam has ended.
    bool endAtLimit();
    int bank() const;
    bool hasQuestions() const;
    void setAnswerMode();
    // The number on show, also in the question box's name ("Question 2 of 15").
    void showQuestionNumber();
    void showExhibitButton();
    // After a move the question text has the focus, whichever answer controls the question has.
    void focusQuestion();
    // Answer mode, number, exhibit button and mark of the row on show.
    void showRowControls();
    void endExamSteps();
    void layOut();
    // Writes the answers and the mark of the question on show in one transaction; nothing when
    // neither changed. A failure leaves both pending and the question on show.
    void saveQuestionOnShow();
    void followMark();

    app::AppContext& context_;
    std::string statement_;
    study::timing::ExamTiming timing_;
    Clock countdown_;
    bool limitEndFailureTold_ = false;

    std::unique_ptr<store::BoundView> rav_;
    std::unique_ptr<store::BoundView> data1_;
    std::unique_ptr<ui::Binding> binding_;
    AnswerChoices choices_;
    ui::TextBox* text1_ = nullptr;
    ui::TextBox* text3_ = nullptr;
    ui::TextBox* question_ = nullptr;
    QLabel* lblRecCount_ = nullptr;
    ui::ClickableLabel* lblPause_ = nullptr;
    ui::ClickablePictureBox* picture1_ = nullptr;

    std::unique_ptr<store::BoundView> marks_;
    std::unique_ptr<ui::Binding> markBinding_;
    ui::CheckBox* checkMark_ = nullptr;
};

} // namespace norvane::exam
