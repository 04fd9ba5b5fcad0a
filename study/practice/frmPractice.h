#pragma once
// The Practice dialog: a bank, which of the history's groups to draw from (each with its count
// beside it), how many questions, a one-line summary of the set, and Start, which runs the set
// in the exam window as that exam's draw. Without a finished exam on the bank it says that a
// practice set needs one first; with a history that cannot be read it says so once, naming the
// file, and offers nothing, while the exams go on as ever.
#include "study/practice/PracticeRule.h"
#include "ui/Window.h"

#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace norvane::app {
class AppContext;
}

namespace norvane::study::practice {

class frmPractice : public ui::Window {
public:
    explicit frmPractice(app::AppContext& context);
    ~frmPractice() override;

    // The clock the rule judges "due" by (seconds since 1970, UTC); tests put a fixed one here.
    void setClock(std::function<std::int64_t()> nowUtc) { nowUtc_ = std::move(nowUtc); }

    // The bank on offer (1-based); reads its history and shows what it offers.
    void chooseBank(int bank);
    // "Start": the set goes to the exam window. False when there was nothing to start.
    bool start();

    // What the dialog shows now.
    const PracticeSet& plannedSet() const { return set_; }
    bool historyReadable() const { return readable_; }

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;
    void onLoad() override;
    void onUnload() override;

private:
    void readBank();
    void replan();
    void showWhenSaying();
    std::array<bool, kGroupCount> ticked() const;
    std::uint64_t nextSeed();

    app::AppContext& context_;
    std::function<std::int64_t()> nowUtc_;
    int bank_ = 1;
    bool readable_ = true;
    bool failureTold_ = false;
    std::unique_ptr<PracticeInput> input_;
    std::unique_ptr<PracticeRule> rule_;
    PracticeOffer offer_;
    PracticeSet set_;

    QPointer<QComboBox> cboBank_;
    std::array<QPointer<QCheckBox>, kGroupCount> checks_;
    std::array<QPointer<QLabel>, kGroupCount> counts_;
    QPointer<QSpinBox> spnCount_;
    QPointer<QLabel> lblNote_;
    QPointer<QLabel> lblSummary_;
    QPointer<QPushButton> cmdStart_;
};

} // namespace norvane::study::practice
