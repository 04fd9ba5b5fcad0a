// The timing in the score history: its own table, made when the first timed attempt is kept (a
// history from before it reads as it did), the attempt's timing handed on from the exam, and
// the History window's column.
#include "history/HistoryFile.h"
#include "history/HistoryWindows.h"
#include "history/RecordAttempt.h"
#include "tests/shell/ShellHarness.h"

#include <QAbstractItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace norvane::testing {
namespace {

history::Attempt attempt(std::optional<app::AttemptTiming> timing)
{
    history::Attempt a;
    a.takenUtc = 1796000000;
    a.program = "quon";
    a.exam = 1;
    a.candidate = "Ada";
    a.score = 735;
    a.passMark = 700;
    a.passed = true;
    a.questions = 80;
    a.secondsUsed = 2700;
    a.timing = timing;
    return a;
}

TEST(TimingHistory, EachAttemptKeepsItsTimingAndAnOlderHistoryReadsAsBefore)
{
    ShellHarness p(app::quonProfile());
    history::HistoryFile file(p.store.dir());
    history::Attempt before = attempt(std::nullopt);
    file.append(before);
    // A history kept before the timing was: no timing table, nothing read for it.
    EXPECT_TRUE(file.readOverview("quon", 10).newest.at(0).timing == std::nullopt);

    history::Attempt half = attempt(app::AttemptTiming{false, 6, 8100, 1});
    history::Attempt untimed = attempt(app::AttemptTiming{true, 0, 0, 0});
    file.append(half);
    file.append(untimed);
    const std::vector<history::Attempt> newest = file.readOverview("quon", 10).newest;
    ASSERT_EQ(newest.size(), 3u);
    EXPECT_EQ(newest[0].timing, untimed.timing);
    EXPECT_EQ(newest[1].timing, half.timing);
    EXPECT_EQ(newest[2].timing, std::nullopt);
    EXPECT_EQ(file.readOlder("quon", newest[0].id, 1).at(0).timing, half.timing);

    history::registerHistoryWindows(p.context);
    p.context.windows.show("frmHistory");
    QAbstractItemModel* table = p.control<QTableView>("frmHistory", "tblAttempts")->model();
    // The timing follows the attempt's kind, last.
    ASSERT_EQ(table->columnCount(), 8);
    EXPECT_EQ(table->headerData(7, Qt::Horizontal).toString(), "Timing");
    EXPECT_EQ(table->index(0, 7).data().toString(), "untimed");
    EXPECT_EQ(table->index(1, 7).data().toString(), QString::fromUtf8("\u00d71.5 +10 min"));
    EXPECT_EQ(table->index(2, 7).data().toString(), "");

    file.clear("quon");
    file.append(before);
    EXPECT_EQ(file.readOverview("quon", 10).newest.at(0).timing, std::nullopt) << "cleared with its attempt";
}

TEST(TimingHistory, TheScoreSheetKeepsTheTimingTheExamHandedOn)
{
    ShellHarness p(app::quonProfile());
    p.context.run.examTiming = app::AttemptTiming{false, 8, 10800, 2};
    history::ScoredExam exam;
    exam.bank = 1;
    exam.score = 800;
    exam.passed = true;
    exam.questionCount = 80;
    ASSERT_TRUE(history::recordAttempt(p.context, exam));
    EXPECT_EQ(history::HistoryFile(p.store.dir()).readOverview("quon", 1).newest.at(0).timing,
              p.context.run.examTiming);
}

} // namespace
} // namespace norvane::testing
