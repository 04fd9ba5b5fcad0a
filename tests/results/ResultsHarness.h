#pragma once
// One edition's program for the results' tests: the shell's windows, the score sheet and the
// wrong-answers review, and stand-ins for the exam's windows (reached by name, as the score
// sheet reaches them). The main window is loaded and hidden, as it is while an exam runs.
#include "results/Form3.h"
#include "results/ResultsWindows.h"
#include "results/WrongAnswers.h"
#include "tests/results/AnsweredQuestions.h"
#include "tests/shell/ShellHarness.h"
#include "ui/DataGrid.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace norvane::testing {

class ResultsHarness : public ShellHarness {
public:
    explicit ResultsHarness(const app::EditionProfile& profile) : ShellHarness(profile)
    {
        results::registerResultsWindows(context);
        for (const char* name : {"Form211", "Form5", "Form2C"})
            addStandIn(name);
        context.windows.show("Form1");
        context.windows.hide("Form1");
    }

    void addQuestions(int bank, long firstId, int count, int right, int catid = 0, const std::string& diagram = "")
    {
        addAnsweredQuestions(store, bank, firstId, count, right, catid, diagram);
    }

    // The exam of `bank` has ended: the score sheet is shown, as EndExam shows it.
    results::Form3& endExam(int bank, const std::string& candidate = "Ada Candidate")
    {
        context.run.examCode = bank;
        context.run.candidateName = candidate;
        context.windows.show("Form3");
        return sheet();
    }

    results::Form3& sheet() { return context.windows.instanceAs<results::Form3>("Form3"); }
    results::WrongAnswers& review(int bank)
    {
        return context.windows.instanceAs<results::WrongAnswers>("Form4" + std::to_string(bank));
    }
    QString text(const std::string& window, const char* label)
    {
        return control<QLabel>(window, label)->text();
    }
    void click(const std::string& window, const char* button) { control<QPushButton>(window, button)->click(); }
    // Exit, once the sheet's first half second is over.
    void exitSheet()
    {
        window("Form3").fireTimerTicks();
        click("Form3", "CmdExit");
    }
    // Lets released instances go, as the event loop would.
    void settle() { context.windows.destroyReleased(); }

    long flagsSet(int bank)
    {
        return store.count("SELECT count(*) FROM RAV_Exam" + std::to_string(bank)
                           + " WHERE correctanswer1 + correctanswer2 + correctanswer3 + correctanswer4 > 0");
    }
};

} // namespace norvane::testing
