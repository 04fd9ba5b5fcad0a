// The History window with no attempt, one, and ten thousand: the table, the charts and their
// summaries, the most-missed table, Export and Clear, the keyboard and both window sizes.
#include "history/HistoryFile.h"
#include "history/HistoryWindows.h"
#include "history/frmHistory.h"
#include "tests/history/CsvReader.h"
#include "tests/history/HistorySeed.h"
#include "tests/shell/ShellHarness.h"

#include <QAbstractItemModel>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;

struct HistoryProgram : ShellHarness {
    HistoryProgram() : ShellHarness(app::quonProfile()) { history::registerHistoryWindows(context); }
    history::frmHistory& open()
    {
        context.windows.show("frmHistory");
        return context.windows.instanceAs<history::frmHistory>("frmHistory");
    }
    QString text(const char* name) { return control<QLabel>("frmHistory", name)->text(); }
    int attemptRows() { return control<QTableView>("frmHistory", "tblAttempts")->model()->rowCount(); }
    QChartView* chart(const char* name) { return control<QChartView>("frmHistory", name); }
};

history::Attempt attempt(int score, const std::string& name)
{
    history::Attempt a;
    a.takenUtc = 1796000000;
    a.program = "quon";
    a.exam = 1;
    a.candidate = name;
    a.score = score;
    a.passMark = 700;
    a.passed = score >= 700;
    a.questions = 80;
    a.secondsUsed = 2700;
    a.categories = {{0, "Storage", 12, 9, 75}, {1, "Networks", 8, 2, 25}};
    a.answers = {{7, 1, "1", false}};
    return a;
}

TEST(HistoryWindow, WithNoAttemptItSaysSoAndOffersNothingToChart)
{
    HistoryProgram p;
    p.open();
    EXPECT_TRUE(p.visible("frmHistory"));
    EXPECT_EQ(p.attemptRows(), 0);
    EXPECT_EQ(p.text("lblSummary"), "No attempts yet");
    EXPECT_EQ(p.chart("chtScores")->accessibleDescription(), "No attempts yet");
    EXPECT_EQ(p.control<QTableWidget>("frmHistory", "tblMissed")->rowCount(), 0);
    EXPECT_TRUE(p.services.messages.calls.empty());
    EXPECT_FALSE(fs::exists(p.store.dir() / history::kHistoryFileName));
}

TEST(HistoryWindow, OneAttemptShowsItsRowChartsAndSummaries)
{
    HistoryProgram p;
    history::Attempt a = attempt(735, "Ada");
    history::HistoryFile(p.store.dir()).append(a);
    history::Attempt elsewhere = attempt(990, "Other program");
    elsewhere.program = "vesko";
    history::HistoryFile(p.store.dir()).append(elsewhere);
    p.open();

    ASSERT_EQ(p.attemptRows(), 1);
    QAbstractItemModel* model = p.control<QTableView>("frmHistory", "tblAttempts")->model();
    EXPECT_EQ(model->index(0, 1).data().toInt(), 1);
    EXPECT_EQ(model->index(0, 2).data().toString(), "Ada");
    EXPECT_EQ(model->index(0, 3).data().toInt(), 735);
    EXPECT_EQ(model->index(0, 4).data().toString(), "Pass");
    EXPECT_EQ(model->index(0, 5).data().toString(), "00:45:00");
    EXPECT_EQ(p.text("lblSummary"), "Last score 735, pass mark 700, best 735");
    EXPECT_EQ(p.chart("chtScores")->accessibleName(), "Score per exam chart");
    EXPECT_EQ(p.chart("chtScores")->accessibleDescription(), "Last score 735, pass mark 700, best 735");
    // One exam's line and the pass mark's.
    EXPECT_EQ(p.chart("chtScores")->chart()->series().size(), 2);
    EXPECT_EQ(p.chart("chtCategories")->accessibleDescription().toStdString(),
              "Weakest first: Networks 25% of 8 questions; Storage 75% of 12 questions");
}

TEST(HistoryWindow, TenThousandAttemptsNewestFirstWithTheMostMissed)
{
    HistoryProgram p;
    seedHistory(p.store.dir(), "quon", 10000, 80);
    p.open();
    ASSERT_EQ(p.attemptRows(), 10000);
    const history::HistorySummary& s = p.context.windows.instanceAs<history::frmHistory>("frmHistory").summary();
    QAbstractItemModel* model = p.control<QTableView>("frmHistory", "tblAttempts")->model();
    EXPECT_EQ(model->index(0, 3).data().toInt(), s.attempts.back().score);
    EXPECT_EQ(model->index(9999, 2).data().toString(), "Seed");
    // Three exams and the pass mark.
    EXPECT_EQ(p.chart("chtScores")->chart()->series().size(), 4);
    EXPECT_EQ(s.categories.size(), 8u);
    for (std::size_t i = 1; i < s.categories.size(); ++i)
        EXPECT_LE(s.categories[i - 1].latestPercent, s.categories[i].latestPercent);
    QTableWidget* missed = p.control<QTableWidget>("frmHistory", "tblMissed");
    ASSERT_GT(missed->rowCount(), 0);
    EXPECT_GE(missed->item(0, 2)->text().toInt(), 3);
    EXPECT_FALSE(missed->item(0, 3)->text().isEmpty());
}

TEST(HistoryWindow, ExportWritesTheChosenFileAndCancelWritesNothing)
{
    HistoryProgram p;
    for (const char* name : {"Smith, Jane", "Ðорис \"D\""}) {
        history::Attempt a = attempt(650, name);
        history::HistoryFile(p.store.dir()).append(a);
    }
    history::frmHistory& window = p.open();
    const fs::path target = p.store.dir() / "out.csv";
    EXPECT_FALSE(window.exportCsv()); // no answer scripted: cancelled
    EXPECT_FALSE(fs::exists(target));
    p.services.printer.saveChoices.push_back(target);
    p.control<QPushButton>("frmHistory", "cmdExport")->click();
    ASSERT_TRUE(fs::exists(target));
    EXPECT_EQ(p.services.printer.proposedSaveFiles.back().filename(), "quon score history.csv");
    std::ifstream in(target, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto records = readCsv(text.str());
    ASSERT_EQ(records.size(), 1u + 2u + 4u);
    EXPECT_EQ(records[1][3], "Smith, Jane");
    EXPECT_EQ(records[2][3], "Ðорис \"D\"");
    EXPECT_EQ(records[6][8], "Networks");

    p.services.printer.saveChoices.push_back(p.store.dir() / "no-such-folder" / "out.csv");
    EXPECT_FALSE(window.exportCsv());
    ASSERT_EQ(p.services.messages.calls.size(), 1u);
    EXPECT_NE(p.services.messages.calls[0].text.find("no-such-folder"), std::string::npos);
}

TEST(HistoryWindow, ClearAsksFirstAndNoKeepsEverything)
{
    HistoryProgram p;
    history::Attempt a = attempt(650, "Ada");
    history::HistoryFile(p.store.dir()).append(a);
    p.open();
    p.services.messages.answers.push_back(ui::MessageResult::No);
    p.control<QPushButton>("frmHistory", "cmdClear")->click();
    EXPECT_EQ(p.attemptRows(), 1);
    ASSERT_EQ(p.services.messages.calls.size(), 1u);
    EXPECT_EQ(p.services.messages.calls[0].icon, ui::MessageIcon::Warning);
    p.services.messages.answers.push_back(ui::MessageResult::Yes);
    p.control<QPushButton>("frmHistory", "cmdClear")->click();
    EXPECT_EQ(p.attemptRows(), 0);
    EXPECT_TRUE(history::HistoryFile(p.store.dir()).read("quon").attempts.empty());
}

TEST(HistoryWindow, EveryPartIsReachedByKeyboardAndFitsBothSizes)
{
    HistoryProgram p;
    history::Attempt a = attempt(650, "Ada");
    history::HistoryFile(p.store.dir()).append(a);
    history::frmHistory& window = p.open();
    for (const char* name : {"tblAttempts", "tblMissed", "chtScores", "chtCategories", "cmdExport", "cmdClear", "cmdClose"}) {
        QWidget* w = p.control<QWidget>("frmHistory", name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_NE(w->focusPolicy() & Qt::TabFocus, 0) << name;
        EXPECT_FALSE(w->accessibleName().isEmpty() && !qobject_cast<QPushButton*>(w)) << name;
    }
    for (const char* label : {"lblAttempts", "lblScores", "lblCategories", "lblMissed"})
        EXPECT_NE(p.control<QLabel>("frmHistory", label)->buddy(), nullptr) << label;
    for (QSize size : {QSize(1280, 1024 - 60), QSize(1920, 1080), QSize(800, 600)}) {
        window.form().client()->resize(size);
        const QRect room = window.form().client()->rect();
        for (QWidget* child : window.form().client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisibleTo(window.form().client()))
                continue;
            EXPECT_TRUE(room.contains(child->geometry())) << child->objectName().toStdString() << " at " << size.width();
        }
    }
    p.control<QPushButton>("frmHistory", "cmdClose")->click();
    EXPECT_FALSE(p.loaded("frmHistory"));
}

} // namespace
} // namespace norvane::testing
