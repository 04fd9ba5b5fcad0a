#pragma once
// One edition's whole program for the accessibility tests: every window registered, a small
// store whose banks hold the exam tests' numbered questions (odd ones with an exhibit picture on
// disk), categories and test information, scripted services and manual timers; and the ways to bring
// each window on screen as a candidate would find it.
#include "exam/ExamWindows.h"
#include "history/HistoryWindows.h"
#include "results/ResultsWindows.h"
#include "review/ReviewWindows.h"
#include "store/Random.h"
#include "study/practice/PracticeWindows.h"
#include "study/timing/TimingWindows.h"
#include "tests/exam/ExamProgram.h"
#include "tests/shell/ShellHarness.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace norvane::testing {

class AccessibleProgram : public ShellHarness {
public:
    explicit AccessibleProgram(const app::EditionProfile& profile) : ShellHarness(profile)
    {
        exam::registerExamWindows(context);
        results::registerResultsWindows(context);
        review::registerReviewWindows(context);
        history::registerHistoryWindows(context);
        study::practice::registerPracticeWindows(context);
        study::timing::registerTimingWindows(context);
        context.setDrawRandom(std::make_unique<store::FixedSeedRandom>(2009));
        store.addCategories({"Installing", "Troubleshooting"});
        QImage picture(QSize(40, 30), QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(QString::fromStdString((store.dir() / "small.png").string()));
        for (int bank = 1; bank <= profile.bankCount; ++bank)
            store.addQuestions(bank, numberedQuestions(bank, profile.questionsPerExam));
        context.windows.show("Form1");
    }

    void startExam(int bank)
    {
        context.run.examCode = bank;
        context.run.candidateName = "Ada Candidate";
        context.windows.show("Form211");
    }
    template <class C> C* examControl(const char* name) { return control<C>("Form211", name); }
    bool singleChoiceOnShow() { return examControl<ui::OptionButton>("Option1")->isVisible(); }
    bool exhibitOnShow() { return examControl<QWidget>("Picture1")->isVisible(); }
    // Moves on until the question on show is of the kind asked for.
    void moveTo(const std::function<bool()>& wanted)
    {
        for (int i = 0; i < profile().questionsPerExam && !wanted(); ++i)
            examControl<QPushButton>("CmdNextQ")->click();
    }
    void showAnswer(int bank)
    {
        startExam(bank);
        examControl<QPushButton>("Command1")->click();
    }
    // The exhibit of the first question that has one; or of one whose picture file is missing.
    void openExhibit(int bank, bool missing = false)
    {
        startExam(bank);
        moveTo([this, missing] {
            return exhibitOnShow() && (!missing || examControl<ui::TextBox>("Text1")->text().toLong() % 4 == 0);
        });
        QTest::mouseClick(examControl<QWidget>("Picture1"), Qt::LeftButton);
    }
    void scoreSheet(int bank)
    {
        context.run.examCode = bank;
        context.run.candidateName = "Ada Candidate";
        context.windows.show("Form3");
    }
    void wrongAnswers(int bank)
    {
        scoreSheet(bank);
        control<QPushButton>("Form3", "CmdAnswers")->click();
    }
    void review(int bank)
    {
        context.run.examCode = 11 * bank;
        context.windows.show("Form1" + std::to_string(bank));
    }

    const app::EditionProfile& profile() const { return context.profile; }

    // What a candidate could notice and what the store holds: every live window (loaded,
    // visible, caption) with every named control on it (shown, enabled, text, tick), the run
    // state, the services' calls and every bank's marks. The score sheet's time of day is left
    // out: it is the moment the sheet opened, which two copies of the program do not share.
    std::string observed();
};

} // namespace norvane::testing
