// The road of one exam in each program, through its real windows on a copy of the edition's
// delivered store: main menu, name, test information, notice, the exam (half the questions
// answered from the key, the rest left blank), End Exam, the score sheet, the wrong answers
// with an exhibit and its Return, Score Report, Exit, and a second exam that scores afresh.
#include "app/AppContext.h"
#include "programs/AllWindows.h"
#include "results/Form3.h"
#include "results/LocaleDateTime.h"
#include "results/WrongAnswers.h"
#include "store/BoundView.h"
#include "store/Database.h"
#include "store/Random.h"
#include "tests/support/TempDir.h"
#include "ui/DataGrid.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"
#include "ui/testing/ScriptedServices.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;

// Drives one program through its real windows on a copy of the delivered store in a temporary
// folder, with scripted services standing in for dialogs and input; the test reads the store with
// its own queries to check what the windows show.
struct Road {
    // The members are built in the order they are declared (profile, dir, services, programEnds,
    // context), so dir and services already exist when context is handed dir.path() and
    // services.services(); declaring context earlier would pass it members not yet built.
    explicit Road(const app::EditionProfile& p)
        : profile(p), context(p, dir.path(), services.services(), [this] { ++programEnds; })
    {
        // The program writes only to this copy, so the delivered store stays the same from one
        // test to the next.
        const fs::path delivered = fs::path(NORVANE_RUN_DIR) / p.edition;
        fs::copy(delivered, dir.path(), fs::copy_options::recursive);
        // Timers fire only when the test asks, as it does with fireTimerTicks before Exit.
        context.windows.setManualTimers(true);
        // A fixed seed, so each run draws the same questions in the same order.
        context.setDrawRandom(std::make_unique<store::FixedSeedRandom>(2009));
        programs::registerAllWindows(context);
        context.windows.show("Form1");
    }

    ui::Window& window(const std::string& name) { return context.windows.instance(name); }
    // Uses live rather than instance, and counts a window with no live instance as hidden.
    bool visible(const std::string& name) const
    {
        const ui::Window* w = context.windows.live(name);
        return w && w->isVisible();
    }
    template <class C> C* control(const std::string& w, const QString& name) { return window(w).control<C>(name); }
    void click(const std::string& w, const char* button) { control<QPushButton>(w, QString::fromLatin1(button))->click(); }
    // Labels are read from Form3, the score sheet, only.
    QString text(const char* label) { return control<QLabel>("Form3", QString::fromLatin1(label))->text(); }

    // Rows of a query on the store, each as its columns' texts.
    std::vector<std::vector<std::string>> rows(const std::string& sql)
    {
        // Opens its own connection for each query, so it sees only what the program has written to
        // the store file.
        store::Database db = store::Database::open(dir.path(), profile.storeFileName);
        store::RecordSet set = db.openRecordSet(sql, store::RecordSetKind::Snapshot);
        std::vector<std::vector<std::string>> out;
        for (long r = 0; r < set.recordCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < set.fieldCount(); ++c)
                row.push_back(set.fieldAt(r, set.fieldName(c)).toText());
            out.push_back(row);
        }
        return out;
    }
    // The first column of the first row; at() throws if the query returns no rows.
    long number(const std::string& sql) { return std::stol(rows(sql).at(0).at(0)); }

    // Main menu, name, test information, notice: the exam window opens.
    void launch(int bank)
    {
        // Queued before the menu is triggered, so the name prompt finds its answer waiting.
        services.input.answers.push_back(std::string("Road Candidate"));
        // The menu action for a bank is "mnuExamsub" followed by its number, e.g. mnuExamsub2.
        window("Form1").form().findChild<QAction*>(QStringLiteral("mnuExamsub%1").arg(bank))->trigger();
        // The splash's button, then the notice dialog's OK, lead on to the exam window Form211.
        click("frmSplash", "Command1");
        click("Dialog", "OKButton");
        ASSERT_TRUE(visible("Form211"));
    }

    // Answers the questions `answer` picks (by position and ID) with the key's choices, through
    // the option buttons or check boxes on show; leaves the others blank. Then End Exam.
    void takeExam(int bank, const std::function<bool(int, const std::string&)>& answer)
    {
        // The key table repeats the bank's number: bank 2 reads RAV_Exam22, while the candidate's
        // marks are in RAV_Exam2.
        const std::string key = "RAV_Exam" + std::to_string(bank) + std::to_string(bank);
        for (int i = 0; i < profile.questionsPerExam; ++i) {
            // Text1 shows the ID of the question on screen, which selects the key's row.
            const QString id = control<ui::TextBox>("Form211", QStringLiteral("Text1"))->text();
            if (answer(i, id.toStdString())) {
                const auto flags = rows("SELECT correctanswer1, correctanswer2, correctanswer3, correctanswer4 FROM "
                                        + key + " WHERE ID = " + id.toStdString())
                                       .at(0);
                // Flags stored as "0" are skipped, so every flag the key sets is clicked.
                for (int k = 0; k < 4; ++k) {
                    if (flags[static_cast<size_t>(k)] == "0")
                        continue;
                    auto* option = control<ui::OptionButton>("Form211", QStringLiteral("Option%1").arg(k + 1));
                    // A question with option buttons on show has a single answer; otherwise its
                    // choices are check boxes.
                    if (option->isVisible())
                        option->click();
                    else
                        control<QCheckBox>("Form211", QStringLiteral("Check%1").arg(k + 1))->click();
                }
            }
            // No Next after the last question, which would step past it before End Exam.
            if (i + 1 < profile.questionsPerExam)
                click("Form211", "CmdNextQ");
        }
        click("Form211", "cmdEndExam");
    }

    // Worked out here in SQL of its own, not through the program's statements.
    long wrongRows(int bank)
    {
        // A row is wrong when any of its four flags differs from the key; a blank row (all flags
        // 0) is wrong whenever its key sets at least one flag.
        const std::string w = "RAV_Exam" + std::to_string(bank), k = w + std::to_string(bank);
        return number("SELECT count(*) FROM " + w + " JOIN " + k + " USING (ID) WHERE " + w + ".correctanswer1 <> "
                      + k + ".correctanswer1 OR " + w + ".correctanswer2 <> " + k + ".correctanswer2 OR " + w
                      + ".correctanswer3 <> " + k + ".correctanswer3 OR " + w + ".correctanswer4 <> " + k
                      + ".correctanswer4");
    }
    // Working rows that have a key row with the same ID.
    long keyedRows(int bank)
    {
        return number("SELECT count(*) FROM RAV_Exam" + std::to_string(bank) + " JOIN RAV_Exam" + std::to_string(bank)
                      + std::to_string(bank) + " USING (ID)");
    }
    // Per-mille score, floored. Single-bank editions count right answers among the keyed rows; the
    // others subtract wrong rows from the question count, e.g. 80 questions with 24 wrong gives 56
    // / 80 = 0.7, so 700.
    int expectedScore(int bank)
    {
        const double q = profile.questionsPerExam;
        const long wrong = wrongRows(bank);
        const double share = profile.isSingleBank() ? (keyedRows(bank) - wrong) / q : (q - wrong) / q;
        return static_cast<int>(std::floor(share * 1000.0));
    }
    // Rows holding any mark; Exit should bring this to 0 for the bank it clears.
    long flagsSet(int bank)
    {
        return number("SELECT count(*) FROM RAV_Exam" + std::to_string(bank)
                      + " WHERE correctanswer1 + correctanswer2 + correctanswer3 + correctanswer4 > 0");
    }

    // The sheet's labels, cat_scores and grids against the working table.
    void checkSheet(int bank)
    {
        ASSERT_TRUE(visible("Form3"));
        // The exam window is unloaded once the sheet is on show.
        EXPECT_FALSE(context.windows.live("Form211")->isLoaded());
        const int score = expectedScore(bank);
        EXPECT_EQ(text("lblExamTitle").toStdString(), profile.scoreSheetTitle);
        EXPECT_EQ(text("lblPassScore"), QStringLiteral("%1/1000").arg(profile.passMark));
        EXPECT_EQ(text("lblScoreObtained"), QStringLiteral("%1/1000").arg(score));
        // The verdict passes at exactly the pass mark as well as above it.
        EXPECT_EQ(text("Label1"), score >= profile.passMark ? "Congratulations!" : "Sorry, please try again!");
        EXPECT_EQ(text("lblCandName"), "Road Candidate");
        EXPECT_EQ(text("lblExamDate"), results::shortDateText(QDate::currentDate()));

        const std::string w = "RAV_Exam" + std::to_string(bank), k = w + std::to_string(bank);
        // Both tables are read in rowid order and paired by position, so the c-th cat_scores row
        // must belong to the c-th category, whose catid is c counted from 0.
        const auto categories = rows("SELECT cat_desc FROM cat ORDER BY rowid");
        const auto scores = rows("SELECT total, Cat_correct, cat_scores FROM cat_scores ORDER BY rowid");
        ASSERT_EQ(scores.size(), categories.size());
        auto* names = control<ui::DataGrid>("Form3", QStringLiteral("DBGrid1"));
        auto* percents = control<ui::DataGrid>("Form3", QStringLiteral("DBGrid2"));
        for (size_t c = 0; c < categories.size(); ++c) {
            const std::string cat = std::to_string(c);
            const long total = number("SELECT count(*) FROM " + w + " WHERE catid = " + cat);
            // Right means all four flags equal the key's, the opposite of wrongRows' test.
            const long right = number("SELECT count(*) FROM " + w + " JOIN " + k + " USING (ID) WHERE " + w
                                      + ".catid = " + cat + " AND " + w + ".correctanswer1 = " + k + ".correctanswer1 AND "
                                      + w + ".correctanswer2 = " + k + ".correctanswer2 AND " + w + ".correctanswer3 = "
                                      + k + ".correctanswer3 AND " + w + ".correctanswer4 = " + k + ".correctanswer4");
            // Floor of the quotient times 100, e.g. 7 right of 9 gives 77; an empty category gives
            // 0 rather than dividing by zero.
            const long percent = total == 0 ? 0 : static_cast<long>(std::floor(double(right) / double(total) * 100.0));
            EXPECT_EQ(scores[c], (std::vector<std::string>{std::to_string(total), std::to_string(right),
                                                           std::to_string(percent)}))
                << "category " << c;
            // DBGrid1 shows the description in column 1, DBGrid2 the percent in column 0, row for
            // row with the categories.
            EXPECT_EQ(names->cellText(static_cast<int>(c), 1).toStdString(), categories[c][0]);
            EXPECT_EQ(percents->cellText(static_cast<int>(c), 0).toStdString(), std::to_string(percent));
        }
    }

    // A reference: the profile passed in must outlive the Road.
    const app::EditionProfile& profile;
    TempDir dir;
    ui::testing::ScriptedServices services;
    // Counts calls of the context's end callback; a return to the main menu must leave it at 0.
    int programEnds = 0;
    app::AppContext context;
};

class ExamRoad : public ::testing::TestWithParam<const char*> {};

TEST_P(ExamRoad, FromTheMainMenuThroughTheScoreSheetAndItsReviewBackToASecondExam)
{
    const app::EditionProfile& profile = *app::findEditionProfile(GetParam());
    // Skipped rather than failed when the edition's delivered store has not been built.
    if (!fs::is_regular_file(fs::path(NORVANE_RUN_DIR) / profile.edition / profile.storeFileName))
        GTEST_SKIP() << "the store of " << profile.edition << " has not been built";
    Road road(profile);
    // A bank with exhibits; every question with one is left blank, so its exhibit can be opened
    // from the review.
    int bank = 1;
    // Tries bank 2, then 3, then 1, and takes the first the program has with a question whose
    // diagram1 is set; bank 1 is kept if none has one.
    for (int b : {2, 3, 1})
        if (profile.hasBank(b)
            && road.number("SELECT count(*) FROM RAV_Exam" + std::to_string(b) + " WHERE ifnull(diagram1, '') <> ''") > 0) {
            bank = b;
            break;
        }
    // The review window of a bank is "Form4" followed by its number, e.g. Form42.
    const std::string review = "Form4" + std::to_string(bank);
    auto withoutExhibit = [&](const std::string& id) {
        return road.number("SELECT count(*) FROM RAV_Exam" + std::to_string(bank) + " WHERE ID = " + id
                           + " AND ifnull(diagram1, '') = ''")
            == 1;
    };

    road.launch(bank);
    // Even positions are answered unless their question has an exhibit, so every question with an
    // exhibit stays blank and lands among the wrong rows.
    road.takeExam(bank, [&](int i, const std::string& id) { return i % 2 == 0 && withoutExhibit(id); });
    road.checkSheet(bank);
    EXPECT_TRUE(road.services.messages.calls.empty());
    const long wrong = road.wrongRows(bank);
    ASSERT_GT(wrong, 0);
    // Kept to show that Score Report later brings back the same sheet without working it out
    // again.
    const QString time = road.text("lblExamTime");
    const auto catScoreRows = road.rows("SELECT rowid FROM cat_scores");

    // The review steps through exactly the wrong rows.
    road.click("Form3", "CmdAnswers");
    ASSERT_TRUE(road.visible(review));
    EXPECT_FALSE(road.visible("Form3"));
    auto& wrongAnswers = road.context.windows.instanceAs<results::WrongAnswers>(review);
    // Starts from the row the review opens on; wrong + 1 Next clicks would reach a row outside the
    // wrong ones if the review let them through, so a set as large as the count of wrong rows
    // shows it keeps to them.
    std::set<long> visited{wrongAnswers.view()->records().position()};
    long withExhibit = -1;
    for (long step = 0; step <= wrong; ++step) {
        road.click(review, "cmdNextQ");
        const long at = wrongAnswers.view()->records().position();
        // The first row whose exhibit path is set in the run state is the one whose exhibit is
        // opened below.
        if (withExhibit < 0 && !road.context.run.exhibitPath.empty())
            withExhibit = at;
        visited.insert(at);
    }
    EXPECT_EQ(static_cast<long>(visited.size()), wrong);

    if (!profile.isSingleBank()) {
        // The exhibit of a wrong row, and its Return to the same row of the review.
        ASSERT_GE(withExhibit, 0) << "no wrong row with an exhibit";
        // wrong + 1 Prev clicks go back to the first row before stepping forward to the one with
        // the exhibit.
        for (long i = 0; i <= wrong; ++i)
            road.click(review, "cmdPrevQ");
        while (wrongAnswers.view()->records().position() != withExhibit)
            road.click(review, "cmdNextQ");
        road.click(review, "Picture1");
        EXPECT_TRUE(road.visible("Form2C"));
        EXPECT_FALSE(road.visible(review));
        road.click("Form2C", "Command1");
        EXPECT_TRUE(road.visible(review));
        EXPECT_FALSE(road.visible("Form2C"));
        EXPECT_EQ(wrongAnswers.view()->records().position(), withExhibit);
    }

    // Score Report: the same sheet, nothing computed again.
    road.click(review, "cmdScoreRep");
    ASSERT_TRUE(road.visible("Form3"));
    EXPECT_EQ(road.text("lblExamTime"), time);
    EXPECT_EQ(road.rows("SELECT rowid FROM cat_scores"), catScoreRows);

    // Exit: only this bank's marks go, the run state is cleared, the main window is back.
    const int otherBank = profile.isSingleBank() ? 0 : bank % 3 + 1;
    if (otherBank) {
        store::Database::open(road.dir.path(), profile.storeFileName)
            .execute("UPDATE RAV_Exam" + std::to_string(otherBank) + " SET correctanswer1 = 1 WHERE ID IN (SELECT ID FROM RAV_Exam"
                     + std::to_string(otherBank) + " LIMIT 1)");
    }
    road.window("Form3").fireTimerTicks(); // the sheet's first half second is over
    road.click("Form3", "CmdExit");
    EXPECT_EQ(road.flagsSet(bank), 0);
    if (otherBank) {
        EXPECT_EQ(road.flagsSet(otherBank), 1);
    }
    EXPECT_EQ(road.context.run.examCode, 0);
    EXPECT_EQ(road.context.run.wrongReviewCode, 0);
    EXPECT_EQ(road.context.run.questionNumber, 0);
    EXPECT_TRUE(road.visible("Form1"));
    for (const std::string& gone : {std::string("Form211"), std::string("Form3"), review, std::string("Form2C")})
        EXPECT_EQ(road.context.windows.live(gone), nullptr) << gone;
    // Exit returned to the main menu; the program did not end.
    EXPECT_EQ(road.programEnds, 0);
    // Lets the closed windows' instances go and clears the messages, so the second exam starts
    // from fresh windows and an empty message list.
    road.context.windows.destroyReleased();
    road.services.messages.calls.clear();

    // A second exam scores afresh: every question answered from the key.
    road.launch(bank);
    // The question counter starts again at 1.
    EXPECT_EQ(road.context.windows.instance("Form211").control<QLabel>(QStringLiteral("LblRec_Count"))->text(), "1");
    road.takeExam(bank, [](int, const std::string&) { return true; });
    road.checkSheet(bank);
    // Every question answered from the key, so the score here differs from the first exam's unless
    // both came out the same.
    EXPECT_EQ(road.text("lblScoreObtained"), QStringLiteral("%1/1000").arg(road.expectedScore(bank)));
    EXPECT_TRUE(road.services.messages.calls.empty());
}

// Each test instance is named after its program.
INSTANTIATE_TEST_SUITE_P(Programs, ExamRoad, ::testing::Values("quon", "vesko", "vesko_demo", "quon_demo"),
                         [](const auto& program) { return std::string(program.param); });

} // namespace
} // namespace norvane::testing
