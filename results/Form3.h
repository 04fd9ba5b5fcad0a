#pragma once
// The score sheet. Creating it works out the score of the exam just ended (once per
// instance); it shows the exam title, the candidate's name, the date and time, the pass mark,
// the score, the verdict and the section-wise results in two grids. From it the candidate
// prints the sheet, reviews the wrong answers, or leaves with Exit, which clears the exam's
// recorded answers, resets the run state, releases the exam's windows and shows the main
// window. Its close box does what Exit does. Exit takes no activation in the sheet's first half
// second on screen, so a second press of a double Alt+E ("&End Exam", then "&Exit ") does not
// throw the score away unseen.
#include "results/ScoreComputation.h"
#include "ui/ControlArray.h"
#include "ui/Window.h"

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace norvane::store {
class BoundView;
}
namespace norvane::app {
class AppContext;
}
namespace norvane::ui {
class DataGrid;
class PictureBox;
class Timer;
}

namespace norvane::results {

class Form3 : public ui::Window {
public:
    explicit Form3(app::AppContext& context);
    ~Form3() override;

    // "&Print".
    void print();
    // "&View Wrong Answers".
    void viewWrongAnswers();
    // "&Exit ": back to the main window in any case; false (after one message) when the
    // recorded answers could not be cleared, which the next exam's draw then does.
    bool exitExam();

    // The computation's result; empty when the store failed before it was complete.
    const std::optional<ScoreResult>& result() const { return result_; }

protected:
    ui::FormLook formLook() const override;
    void initialise() override;
    void createControls(ui::FormBuilder& builder) override;
    void openBoundViews() override;
    void onUnload() override;
    void onCloseBox() override;
    void onShown() override;

private:
    // The category places this edition's sheet has (its hidden slots of each kind).
    int categorySlots() const;
    void computeAndShow();
    void showResult(const ScoreResult& result);
    // The "% Correct" grid shows the percentages worked out when cat_scores could not take them.
    void showCategoryScoresFromMemory(const ScoreResult& result);
    std::string notSavedMessage(const ScoreResult& result,
                                const std::optional<app::RunState::UnsavedAnswers>& unsaved) const;
    void releaseExamWindows();
    void reportStoreProblemOnce(const std::exception& failure);

    app::AppContext& context_;
    std::optional<ScoreResult> result_;
    bool storeProblemReported_ = false;

    std::unique_ptr<store::BoundView> data1_;
    std::unique_ptr<store::BoundView> data2_;
    std::unique_ptr<store::BoundView> data3_;
    std::unique_ptr<store::BoundView> data4_;

    QLabel* lblExamTitle_ = nullptr;
    QLabel* lblCandName_ = nullptr;
    QLabel* lblExamDate_ = nullptr;
    QLabel* lblExamTime_ = nullptr;
    QLabel* lblPassScore_ = nullptr;
    QLabel* lblScoreObtained_ = nullptr;
    QLabel* label1_ = nullptr;
    // Runs for the sheet's first half second on screen; Exit waits for it.
    ui::Timer* exitGuard_ = nullptr;
    // Guarded: the form may already be gone (the program's end drops it) when the sheet goes.
    QPointer<ui::DataGrid> dbGrid1_;
    QPointer<ui::DataGrid> dbGrid2_;
    ui::ControlArray<QLabel> lblScTotals_;
    ui::ControlArray<QLabel> lblScoreCorrect_;
    ui::ControlArray<QLabel> lblScore_;
};

} // namespace norvane::results
