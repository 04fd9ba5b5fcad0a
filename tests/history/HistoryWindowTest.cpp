// The History window with no attempt, one, and ten thousand: the table, the charts and their
// summaries, the most-missed table, Export and Clear, the keyboard and both window sizes.
#include "history/HistoryCharts.h"
#include "history/HistoryFile.h"
#include "history/HistoryWindows.h"
#include "history/frmHistory.h"
#include "tests/history/CsvReader.h"
#include "tests/history/HistorySeed.h"
#include "tests/reliability/FaultyVfs.h"
#include "tests/shell/ShellHarness.h"

#include <QAbstractItemModel>
#include <QBarCategoryAxis>
#include <QFontMetrics>
#include <QChart>
#include <algorithm>
#include <QScrollBar>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;

// Harness for the quon profile with the history windows registered, so "frmHistory" can be shown
// through the context's window list.
struct HistoryProgram : ShellHarness {
    HistoryProgram() : ShellHarness(app::quonProfile()) { history::registerHistoryWindows(context); }
    // Shown and painted once, then the charts drawn as they are right after the first paint.
    history::frmHistory& open()
    {
        // Shows the window first; painting it is what allows the charts' timer to draw.
        history::frmHistory& window = openUndrawn();
        // grab paints the form offscreen; without a paint, fireTimerTicks draws nothing, as
        // TheChartsAreDrawnRightAfterTheFirstPaint checks.
        window.form().grab();
        window.fireTimerTicks();
        return window;
    }
    history::frmHistory& openUndrawn()
    {
        context.windows.show("frmHistory");
        return context.windows.instanceAs<history::frmHistory>("frmHistory");
    }
    // Each helper looks its control up by name on frmHistory.
    QString text(const char* name) { return control<QLabel>("frmHistory", name)->text(); }
    int attemptRows() { return control<QTableView>("frmHistory", "tblAttempts")->model()->rowCount(); }
    QChartView* chart(const char* name) { return control<QChartView>("frmHistory", name); }
};

// A fixed quon attempt on exam 1 with pass mark 700, so passed follows score >= 700. Its 2700
// seconds show as 00:45:00. It has two categories, Storage at 9 of 12 (75%) and Networks at 2 of 8
// (25%), and one wrong answer.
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
    EXPECT_EQ(p.control<QTableView>("frmHistory", "tblMissed")->model()->rowCount(), 0);
    EXPECT_TRUE(p.services.messages.calls.empty());
    // Opening an empty history creates no file.
    EXPECT_FALSE(fs::exists(p.store.dir() / history::kHistoryFileName));
}

TEST(HistoryWindow, OneAttemptShowsItsRowChartsAndSummaries)
{
    HistoryProgram p;
    history::Attempt a = attempt(735, "Ada");
    history::HistoryFile(p.store.dir()).append(a);
    // An attempt under another program, which must not reach quon's window.
    history::Attempt elsewhere = attempt(990, "Other program");
    elsewhere.program = "vesko";
    history::HistoryFile(p.store.dir()).append(elsewhere);
    p.open();

    ASSERT_EQ(p.attemptRows(), 1);
    QAbstractItemModel* model = p.control<QTableView>("frmHistory", "tblAttempts")->model();
    // Columns: 1 exam, 2 candidate (also its tooltip), 3 score, 4 Pass or Fail, 5 time used.
    EXPECT_EQ(model->index(0, 1).data().toInt(), 1);
    EXPECT_EQ(model->index(0, 2).data().toString(), "Ada");
    EXPECT_EQ(model->index(0, 2).data(Qt::ToolTipRole).toString(), "Ada");
    EXPECT_EQ(model->index(0, 3).data().toInt(), 735);
    EXPECT_EQ(model->index(0, 4).data().toString(), "Pass");
    EXPECT_EQ(model->index(0, 5).data().toString(), "00:45:00");
    EXPECT_EQ(p.text("lblSummary"), "Last score 735, pass mark 700, best 735");
    EXPECT_EQ(p.chart("chtScores")->accessibleName(), "Score per exam chart");
    EXPECT_EQ(p.chart("chtScores")->accessibleDescription(), "Last score 735, pass mark 700, best 735");
    // One exam's line and the pass mark's.
    EXPECT_EQ(p.chart("chtScores")->chart()->series().size(), 2);
    // 25% sorts before 75%, so Networks is named first.
    EXPECT_EQ(p.chart("chtCategories")->accessibleDescription().toStdString(),
              "Weakest first: Networks 25% of 8 questions; Storage 75% of 12 questions");
}

TEST(HistoryWindow, TenThousandAttemptsNewestFirstPageByPageWithTheMostMissed)
{
    HistoryProgram p;
    // One attempt appended plus 9999 written by SQL, with exams cycling 1 to 3.
    seedHistory(p.store.dir(), "quon", 10000, 80);
    // read lists attempts oldest first, while the table shows newest first.
    const std::vector<history::Attempt> all = history::HistoryFile(p.store.dir()).read("quon").attempts;
    p.open();
    const history::HistoryOverview& s = p.context.windows.instanceAs<history::frmHistory>("frmHistory").overview();
    EXPECT_EQ(s.attemptCount(), 10000u);
    QTableView* table = p.control<QTableView>("frmHistory", "tblAttempts");
    QAbstractItemModel* model = table->model();
    // The first page only; scrolling to its end brings the next.
    ASSERT_EQ(p.attemptRows(), 200);
    // Scrolling to the bottom fetches exactly one more page.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    EXPECT_EQ(p.attemptRows(), 400);
    while (model->canFetchMore({}))
        model->fetchMore({});
    ASSERT_EQ(p.attemptRows(), 10000);
    // Rows 199 and 200 straddle the first page boundary, and 401 lies past the second; row r holds
    // the attempt r places from the end of all.
    for (int row : {0, 199, 200, 401, 9999}) {
        const history::Attempt& expected = all[all.size() - 1 - static_cast<std::size_t>(row)];
        EXPECT_EQ(model->index(row, 3).data().toInt(), expected.score) << "row " << row;
        EXPECT_EQ(model->index(row, 1).data().toInt(), expected.exam) << "row " << row;
    }
    // The oldest row is the appended Seed attempt, dated before every SQL row.
    EXPECT_EQ(model->index(9999, 2).data().toString(), "Seed");
    // Three exams and the pass mark.
    EXPECT_EQ(p.chart("chtScores")->chart()->series().size(), 4);
    const int best = std::max_element(all.begin(), all.end(), [](auto& a, auto& b) { return a.score < b.score; })->score;
    EXPECT_EQ(p.text("lblSummary").toStdString(), "Last score " + std::to_string(all.back().score) + ", pass mark "
                                                      + std::to_string(all.back().passMark) + ", best " + std::to_string(best));
    // Eight categories, the default of seedHistory, listed weakest first by their latest percent.
    EXPECT_EQ(s.categories.size(), 8u);
    for (std::size_t i = 1; i < s.categories.size(); ++i)
        EXPECT_LE(s.categories[i - 1].latestPercent, s.categories[i].latestPercent);
    QAbstractItemModel* missed = p.control<QTableView>("frmHistory", "tblMissed")->model();
    ASSERT_GT(missed->rowCount(), 0);
    // With 10000 attempts, the most-missed question has been wrong many times; the table is sorted
    // by times wrong in descending order.
    EXPECT_GE(missed->index(0, 2).data().toInt(), 3);
    for (int row = 1; row < missed->rowCount(); ++row)
        EXPECT_GE(missed->index(row - 1, 2).data().toInt(), missed->index(row, 2).data().toInt());
    EXPECT_EQ(missed->headerData(2, Qt::Horizontal).toString(), "Times wrong");
    EXPECT_FALSE(missed->index(0, 3).data().toString().isEmpty());
}

// The first paint shows the table, the summary and the most missed without the charts; the
// charts are drawn once, right after it, and take their place in the Tab order and as the
// buddies of their titles. A file that goes bad in between is said where the summary stands.
TEST(HistoryWindow, TheChartsAreDrawnRightAfterTheFirstPaint)
{
    // Runs once with a sound file and once with a file spoiled after the window is shown but
    // before the charts are drawn.
    for (const bool damagedInBetween : {false, true}) {
        SCOPED_TRACE(damagedInBetween);
        HistoryProgram p;
        seedHistory(p.store.dir(), "quon", 30, 10);
        history::frmHistory& window = p.openUndrawn();
        EXPECT_EQ(p.attemptRows(), 30);
        EXPECT_TRUE(p.text("lblSummary").startsWith("Last score "));
        EXPECT_EQ(p.chart("chtScores"), nullptr);
        EXPECT_EQ(p.control<QLabel>("frmHistory", "lblScores")->buddy(), nullptr);
        // Without a paint, no tick draws the charts.
        EXPECT_EQ(window.fireTimerTicks(), 0) << "nothing is drawn before the window is on screen";

        const fs::path file = p.store.dir() / history::kHistoryFileName;
        if (damagedInBetween) {
            // The write-ahead log and shared-memory files go too, so SQLite sees only the junk
            // file.
            fs::remove(file.string() + "-wal");
            fs::remove(file.string() + "-shm");
            writeJunk(file, 4096, 'x');
        }
        window.form().grab();
        // Three ticks are offered and only one draws.
        EXPECT_EQ(window.fireTimerTicks(3), 1) << "drawn once";
        ASSERT_NE(p.chart("chtScores"), nullptr);
        ASSERT_NE(p.chart("chtCategories"), nullptr);
        EXPECT_EQ(p.control<QLabel>("frmHistory", "lblScores")->buddy(), p.chart("chtScores"));
        EXPECT_EQ(p.control<QLabel>("frmHistory", "lblCategories")->buddy(), p.chart("chtCategories"));
        // The next widget Tab stops at: the focus chain also holds each view's own parts.
        const auto nextTabStop = [](QWidget* from) {
            QWidget* next = from->nextInFocusChain();
            while (next != from && (!(next->focusPolicy() & Qt::TabFocus) || next->focusProxy()
                                    || !next->isVisibleTo(from->window())))
                next = next->nextInFocusChain();
            return next;
        };
        EXPECT_EQ(nextTabStop(p.control<QTableView>("frmHistory", "tblMissed")), p.chart("chtScores"));
        EXPECT_EQ(nextTabStop(p.chart("chtScores")), p.chart("chtCategories"));
        EXPECT_EQ(nextTabStop(p.chart("chtCategories")), p.control<QPushButton>("frmHistory", "cmdExport"));
        // The drawn chart fits inside the form's client area.
        EXPECT_TRUE(window.form().client()->rect().contains(p.chart("chtScores")->geometry()));
        if (damagedInBetween) {
            // The summary names the file and says it could not be read; Clear is disabled and the
            // chart is left empty.
            EXPECT_TRUE(p.text("lblSummary").contains(QString::fromStdString(file.filename().string())));
            EXPECT_TRUE(p.text("lblSummary").contains("could not be read"));
            EXPECT_FALSE(p.control<QPushButton>("frmHistory", "cmdClear")->isEnabled());
            EXPECT_TRUE(p.chart("chtScores")->chart()->series().isEmpty());
        } else {
            // The exams' lines (the seed takes three exams) and the pass mark's.
            EXPECT_EQ(p.chart("chtScores")->chart()->series().size(), 4);
            EXPECT_EQ(p.chart("chtScores")->accessibleDescription(), p.text("lblSummary"));
        }
    }
}

// A page that cannot be read ends the table where it is, with one message naming the file.
TEST(HistoryWindow, APageThatCannotBeReadEndsTheTableWithOneMessage)
{
    HistoryProgram p;
    // 450 attempts make a first page of 200 and more pages still to fetch.
    seedHistory(p.store.dir(), "quon", 450, 10);
    p.open();
    QAbstractItemModel* model = p.control<QTableView>("frmHistory", "tblAttempts")->model();
    ASSERT_EQ(p.attemptRows(), 200);
    const fs::path file = p.store.dir() / history::kHistoryFileName;
    // Removing the SQLite side files leaves only the junk main file to be read on the next fetch.
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    {
        std::ofstream damage(file, std::ios::binary | std::ios::trunc);
        damage << std::string(4096, 'x');
    }
    // The next page fails: no rows are added, fetching stops, and exactly one message names the
    // full path.
    model->fetchMore({});
    EXPECT_EQ(p.attemptRows(), 200);
    EXPECT_FALSE(model->canFetchMore({}));
    ASSERT_EQ(p.services.messages.calls.size(), 1u);
    EXPECT_NE(p.services.messages.calls[0].text.find(file.string()), std::string::npos);
}

// However narrow the chart, a category keeps its numbers of questions: only its name is
// shortened, and each label fits the room the chart gives its axis; wide, the name is whole.
TEST(HistoryWindow, CategoryLabelsShortenTheNameNeverTheCounts)
{
    // Has an earlier figure, so its label carries both counts, "16 | 4784".
    history::CategoryTrend longName;
    longName.description = "Installing and upgrading Windows";
    longName.latestQuestions = 16;
    longName.latestPercent = 40;
    longName.hasEarlier = true;
    longName.earlierQuestions = 4784;
    longName.earlierPercent = 60;
    // Has no earlier figure, so its label carries only its latest count.
    history::CategoryTrend shortName;
    shortName.description = "Security";
    shortName.latestQuestions = 9;
    shortName.latestPercent = 80;
    const std::vector<history::CategoryTrend> categories{longName, shortName};
    std::unique_ptr<QChart> chart(history::categoryChart(categories));
    auto* axis = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Vertical).front());
    ASSERT_NE(axis, nullptr);
    const QFontMetrics metrics(axis->labelsFont());
    // At 300 and 400 pixels the long name must be cut; at 1200 it fits whole. Each label may take
    // at most 40% of the chart width.
    for (int width : {300, 400, 1200}) {
        SCOPED_TRACE(width);
        history::fitCategoryLabels(*chart, categories, width);
        const QStringList labels = axis->categories();
        ASSERT_EQ(labels.size(), 2);
        EXPECT_EQ(labels[0], "Security (9 q)"); // the strongest at the bottom
        EXPECT_TRUE(labels[1].endsWith(" (16 | 4784 q)")) << labels[1].toStdString();
        EXPECT_LE(metrics.horizontalAdvance(labels[1]), width * 4 / 10) << labels[1].toStdString();
        EXPECT_EQ(labels[1].startsWith("Installing and upgrading Windows"), width == 1200) << labels[1].toStdString();
    }
}

TEST(HistoryWindow, ExportWritesTheChosenFileAndCancelWritesNothing)
{
    HistoryProgram p;
    // Names with a comma and with embedded quotes, which the CSV must quote to keep them as one
    // field.
    for (const char* name : {"Smith, Jane", "Ðорис \"D\""}) {
        history::Attempt a = attempt(650, name);
        history::HistoryFile(p.store.dir()).append(a);
    }
    history::frmHistory& window = p.open();
    const fs::path target = p.store.dir() / "out.csv";
    // No save choice is scripted, so the dialog counts as cancelled and exportCsv returns false
    // without writing.
    EXPECT_FALSE(window.exportCsv()); // no answer scripted: cancelled
    EXPECT_FALSE(fs::exists(target));
    p.services.printer.saveChoices.push_back(target);
    p.control<QPushButton>("frmHistory", "cmdExport")->click();
    ASSERT_TRUE(fs::exists(target));
    // The proposed file name is built from the program name.
    EXPECT_EQ(p.services.printer.proposedSaveFiles.back().filename(), "quon score history.csv");
    std::ifstream in(target, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto records = readCsv(text.str());
    // One header record, the two attempts, and four more records, the last of which carries
    // Networks in column 8.
    ASSERT_EQ(records.size(), 1u + 2u + 4u);
    EXPECT_EQ(records[1][3], "Smith, Jane");
    EXPECT_EQ(records[2][3], "Ðорис \"D\"");
    EXPECT_EQ(records[6][8], "Networks");

    // A target inside a missing folder makes the export fail with one message naming that folder.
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
    // The confirmation is answered No: the attempt stays, and a single warning was asked.
    p.services.messages.answers.push_back(ui::MessageResult::No);
    p.control<QPushButton>("frmHistory", "cmdClear")->click();
    EXPECT_EQ(p.attemptRows(), 1);
    ASSERT_EQ(p.services.messages.calls.size(), 1u);
    EXPECT_EQ(p.services.messages.calls[0].icon, ui::MessageIcon::Warning);
    // Answered Yes: the table empties and so does the file.
    p.services.messages.answers.push_back(ui::MessageResult::Yes);
    p.control<QPushButton>("frmHistory", "cmdClear")->click();
    EXPECT_EQ(p.attemptRows(), 0);
    EXPECT_TRUE(history::HistoryFile(p.store.dir()).read("quon").attempts.empty());
}

// A history that cannot be read is not shown as an empty one: the window says it could not be
// read, names the whole path and why, and offers neither Export nor Clear.
TEST(HistoryWindow, AHistoryThatCannotBeReadSaysSoAndOffersNeitherExportNorClear)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // Three ways a file at the history's path can be unreadable: random bytes, an SQLite database
    // without an attempts table, and a folder.
    const Case cases[] = {
        {"damaged", [](const fs::path& file) { writeJunk(file, 4096, 'x'); }, "(the file is damaged)"},
        {"foreign", [](const fs::path& file) { writeDatabase(file, "CREATE TABLE songs (title TEXT)"); },
         "(it is not a score history: it has no table \"attempts\")"},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "(it is a folder, not a file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HistoryProgram p;
        const fs::path file = p.store.dir() / history::kHistoryFileName;
        c.make(file);
        p.open();
        const std::string summary = p.text("lblSummary").toStdString();
        // The summary gives the absolute, normalized path followed by the case's reason.
        EXPECT_EQ(summary, "The score history \"" + fs::absolute(file).lexically_normal().string()
                               + "\" could not be read " + c.reason + ".");
        EXPECT_FALSE(p.control<QPushButton>("frmHistory", "cmdClear")->isEnabled());
        EXPECT_FALSE(p.control<QPushButton>("frmHistory", "cmdExport")->isEnabled());
        // Close stays enabled so the window can still be left.
        EXPECT_TRUE(p.control<QPushButton>("frmHistory", "cmdClose")->isEnabled());
        EXPECT_EQ(p.attemptRows(), 0);
    }
}

// Clear History that fails says the history could not be cleared, not that an attempt is
// missing from it, and the attempts stay on show.
TEST(HistoryWindow, AClearThatFailsIsToldAsSuch)
{
    HistoryProgram p;
    history::Attempt a = attempt(650, "Ada");
    history::HistoryFile(p.store.dir()).append(a);
    history::HistoryFile(p.store.dir()).fold();
    p.open();
    const fs::path file = p.store.dir() / history::kHistoryFileName;
    FaultyVfs vfs;
    // The file is made read-only through FaultyVfs before Clear runs.
    vfs.setReadOnly(FaultyVfs::ReadOnly::File, file);
    p.services.messages.answers.push_back(ui::MessageResult::Yes);
    p.control<QPushButton>("frmHistory", "cmdClear")->click();
    // Two messages: the confirmation, answered Yes, and then the failure.
    ASSERT_EQ(p.services.messages.calls.size(), 2u);
    EXPECT_EQ(p.services.messages.calls[1].text,
              "The score history \"" + file.string()
                  + "\" could not be cleared (the file or its folder is read-only). Its attempts are kept as they were.");
    // The attempt stays listed after the failed Clear.
    EXPECT_EQ(p.attemptRows(), 1);
}

TEST(HistoryWindow, EveryPartIsReachedByKeyboardAndFitsBothSizes)
{
    HistoryProgram p;
    history::Attempt a = attempt(650, "Ada");
    history::HistoryFile(p.store.dir()).append(a);
    history::frmHistory& window = p.open();
    // Every control must take Tab focus; every control other than a button must also have an
    // accessible name.
    for (const char* name : {"tblAttempts", "tblMissed", "chtScores", "chtCategories", "cmdExport", "cmdClear", "cmdPractice", "cmdClose"}) {
        QWidget* w = p.control<QWidget>("frmHistory", name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_NE(w->focusPolicy() & Qt::TabFocus, 0) << name;
        EXPECT_FALSE(w->accessibleName().isEmpty() && !qobject_cast<QPushButton*>(w)) << name;
    }
    // Each title label has a buddy, so its mnemonic moves focus to its part.
    for (const char* label : {"lblAttempts", "lblScores", "lblCategories", "lblMissed"})
        EXPECT_NE(p.control<QLabel>("frmHistory", label)->buddy(), nullptr) << label;
    // Tab leaves a table for the next part; the arrows move within it.
    for (const char* table : {"tblAttempts", "tblMissed"})
        EXPECT_FALSE(p.control<QTableView>("frmHistory", table)->tabKeyNavigation()) << table;
    // Three client sizes: 1280x964, 1920x1080 and 800x600.
    for (QSize size : {QSize(1280, 1024 - 60), QSize(1920, 1080), QSize(800, 600)}) {
        window.form().client()->resize(size);
        const QRect room = window.form().client()->rect();
        // Only the visible direct children of the client area are checked against its rectangle.
        for (QWidget* child : window.form().client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisibleTo(window.form().client()))
                continue;
            EXPECT_TRUE(room.contains(child->geometry())) << child->objectName().toStdString() << " at " << size.width();
        }
    }
    // Close unloads the window rather than just hiding it.
    p.control<QPushButton>("frmHistory", "cmdClose")->click();
    EXPECT_FALSE(p.loaded("frmHistory"));
}

} // namespace
} // namespace norvane::testing
