#pragma once
// The item-review list over the exam window: every drawn question in exam order with its
// number, first words and state, filter tabs with their counts, a summary line, a jump to any
// question (its number and Enter, a double click, or "Go to question"), and an End Exam that
// first names the unanswered and marked questions. The exam's countdown runs on meanwhile; the
// exam's end closes the list. Every way out unloads it, so each opening reads the exam afresh.
#include "exam/ItemListModel.h"
#include "ui/Window.h"

class QLabel;
class QTreeView;
class QPushButton;
class QTabBar;

namespace norvane::app {
class AppContext;
}
namespace norvane::ui {
class TextBox;
}

namespace norvane::exam {

class Form211;

inline constexpr const char* kItemReviewCaption = "Review Items";

class frmItemReview : public ui::Window {
public:
    explicit frmItemReview(app::AppContext& context);

    // Puts question `number` on show in the exam window and closes the list; a number the exam
    // does not have is told and changes nothing. A failed save before the jump is told once,
    // by the failure guard, and leaves the list open and the exam where it was.
    void goTo(int number);
    // The typed number, or else the selected entry.
    void goToChosen();
    void setFilter(ItemFilter filter);
    // End Exam...: names the questions that need attention and asks; then endExamNow,
    // goToFirst or keepWorking.
    void askToEnd();
    void endExamNow();
    void goToFirst();
    void keepWorking();

    const ItemListModel& model() const { return model_; }

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;
    void onLoad() override;
    void onUnload() override;

private:
    Form211& exam();
    void showCounts();
    void showAsk(bool asking);
    // The list takes the room the window has above the buttons (and the question before
    // ending, while it is asked); the question column the width the others leave.
    void layOut();

    app::AppContext& context_;
    ItemListModel model_;
    QTabBar* tabs_ = nullptr;
    QLabel* summary_ = nullptr;
    QTreeView* list_ = nullptr;
    bool asking_ = false;
    ui::TextBox* number_ = nullptr;
    QLabel* endWarning_ = nullptr;
    QPushButton* goToFirst_ = nullptr;
    std::vector<QWidget*> askControls_;
    std::vector<QWidget*> listControls_;
};

} // namespace norvane::exam
