// A window whose opening fails (the store gone, a message box that cannot be shown) leaves
// nothing of that opening behind: the second try, once the store is back, opens the window on
// its data with no trace of the first. Under the sanitizer build this is where a view, binding
// or grid of the failed opening read after it was freed would show. A window that opens the
// store is one more row of the table.
#include "exam/ExamWindows.h"
#include "results/ResultsWindows.h"
#include "review/ReviewWindows.h"
#include "store/Random.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/StoreLocks.h"
#include "ui/TextBox.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace norvane::testing {
namespace {

struct Opening {
    const char* name;
    std::string window;
    // Brings the program to where the window opens, on the sound store.
    std::function<void(ShellHarness&)> prepare;
    // Opens the window as the program does.
    std::function<void(ShellHarness&)> open;
    // A text control that shows the store's data once the window is open, and a part of what it
    // shows then (empty: any text).
    const char* shows;
    const char* showing = "";
};

void startExam(ShellHarness& p)
{
    p.context.run.examCode = 1;
    p.context.windows.show("Form211");
}

void scoreSheet(ShellHarness& p)
{
    p.context.run.examCode = 1;
    p.context.windows.show("Form3");
}

const std::vector<Opening>& openings()
{
    static const std::vector<Opening> rows = {
        {"Exam", "Form211", nullptr, startExam, "text2(0)"},
        // A look-up and its Return first, so that showans names a question.
        {"ShowAnswer", "Form5",
         [](ShellHarness& p) {
             startExam(p);
             p.window("Form211").control<QPushButton>(QStringLiteral("Command1"))->click();
             p.window("Form5").control<QPushButton>(QStringLiteral("cmdEnd"))->click();
         },
         [](ShellHarness& p) { p.context.windows.show("Form5"); }, "text2(0)"},
        {"ScoreSheet", "Form3", startExam, scoreSheet, "lblScoreObtained", "/1000"},
        {"WrongAnswers", "Form41",
         [](ShellHarness& p) {
             startExam(p);
             scoreSheet(p);
         },
         [](ShellHarness& p) { p.context.windows.show("Form41"); }, "Text1"},
        {"BankReview", "Form11", nullptr,
         [](ShellHarness& p) {
             p.context.run.examCode = 11;
             p.context.windows.show("Form11");
         },
         "text2(0)"},
        {"TestInformation", "frmSplash", nullptr,
         [](ShellHarness& p) {
             p.context.run.examCode = 1;
             p.context.windows.show("frmSplash");
         },
         "Text1"},
    };
    return rows;
}

QString shownText(ShellHarness& p, const Opening& row)
{
    QWidget* control = p.window(row.window).form().findChild<QWidget*>(QString::fromLatin1(row.shows));
    if (auto* box = qobject_cast<ui::TextBox*>(control))
        return box->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    return {};
}

class FailedOpening : public ::testing::TestWithParam<Opening> {
protected:
    FailedOpening() : program(app::quonProfile())
    {
        program.store.addQuestions(1, 1, 90, 2);
        program.store.addCategories({"Installing", "Troubleshooting"});
        exam::registerExamWindows(program.context);
        results::registerResultsWindows(program.context);
        review::registerReviewWindows(program.context);
        program.context.setDrawRandom(std::make_unique<store::FixedSeedRandom>(7));
        program.context.windows.show("Form1");
    }

    ShellHarness program;
};

TEST_P(FailedOpening, TheSecondTryOpensTheWindowAfresh)
{
    const Opening& row = GetParam();
    if (row.prepare)
        row.prepare(program);
    program.services.messages.calls.clear();
    {
        // The store goes away, and the message that would say so cannot be shown either: the
        // opening fails whichever of them the window meets first.
        const auto gone = heldStoreFaults()[1].hold(program.store.file());
        program.services.messages.whileShown = [] { throw std::runtime_error("the message box could not be shown"); };
        try {
            program.context.windows.runHandler([&] { row.open(program); });
        } catch (const std::runtime_error&) {
        }
        program.services.messages.whileShown = nullptr;
    }
    ASSERT_FALSE(program.loaded(row.window)) << "the window opened on a store that was gone";

    program.services.messages.calls.clear();
    program.context.windows.runHandler([&] { row.open(program); });
    EXPECT_TRUE(program.services.messages.calls.empty()) << program.services.messages.calls[0].text;
    ASSERT_TRUE(program.visible(row.window));
    const QString shown = shownText(program, row);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.contains(QString::fromLatin1(row.showing))) << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindowOnTheStore, FailedOpening, ::testing::ValuesIn(openings()),
                         [](const ::testing::TestParamInfo<Opening>& info) { return std::string(info.param.name); });

} // namespace
} // namespace norvane::testing
