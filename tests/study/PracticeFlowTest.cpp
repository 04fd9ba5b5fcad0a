// Practice from the score sheet and back: an exam with five wrong answers, the Study menu's
// Practice dialog offering exactly them, the practice running as the exam window's draw,
// scored and kept as practice; and a history that cannot be read, which turns practice off
// while the exams go on.
#include "exam/Form211.h"
#include "history/HistoryFile.h"
#include "study/practice/frmPractice.h"
#include "tests/accessibility/AccessibleProgram.h"

#include <sqlite3.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;
using study::practice::frmPractice;

const std::set<std::int64_t> kMissed = {3, 10, 17, 40, 77};

struct Practice : AccessibleProgram {
    explicit Practice(const app::EditionProfile& profile = app::quonProfile()) : AccessibleProgram(profile) {}

    // The drawn questions answered as the key says, but for `wrong`, left unanswered.
    void answerDrawn(const std::set<std::int64_t>& wrong)
    {
        std::string keep = "0";
        for (std::int64_t id : wrong)
            keep += "," + std::to_string(id);
        for (int k = 1; k <= 4; ++k) {
            const std::string f = "correctanswer" + std::to_string(k);
            store.exec("UPDATE RAV_Exam1 SET " + f + " = (SELECT " + f + " FROM RAV_Exam11 WHERE RAV_Exam11.ID ="
                       " RAV_Exam1.ID) WHERE ID IN (SELECT ID FROM tblRandom) AND ID NOT IN (" + keep + ")");
        }
    }
    void endExamAndLeave()
    {
        context.windows.instanceAs<exam::Form211>("Form211").EndExam();
        ASSERT_TRUE(visible("Form3"));
        score = control<QLabel>("Form3", "lblScoreObtained")->text().toStdString();
        window("Form3").fireTimerTicks(); // the sheet's first half second is over
        control<QPushButton>("Form3", "CmdExit")->click();
        context.windows.destroyReleased();
    }
    frmPractice& openPractice(std::int64_t daysLater = 0)
    {
        menuEntry("mnuStudyPractice")->trigger();
        auto& dialog = context.windows.instanceAs<frmPractice>("frmPractice");
        if (daysLater != 0) {
            const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr)) + daysLater * 86400;
            dialog.setClock([now] { return now; });
            dialog.chooseBank(1);
        }
        return dialog;
    }
    std::string countOf(const char* group) { return control<QLabel>("frmPractice", group)->text().toStdString(); }
    std::vector<history::Attempt> attempts() { return history::HistoryFile(store.dir()).read("quon").attempts; }

    std::string score;
};

std::set<std::int64_t> asSet(const std::vector<std::int64_t>& ids) { return {ids.begin(), ids.end()}; }

TEST(PracticeFlow, TheQuestionsMissedComeBackAsTheDrawAndAreKeptAsPractice)
{
    Practice p;
    p.startExam(1);
    p.answerDrawn(kMissed);
    p.endExamAndLeave();
    EXPECT_EQ(p.score, "937/1000"); // 75 of 80

    frmPractice& dialog = p.openPractice();
    ASSERT_TRUE(p.visible("frmPractice"));
    EXPECT_EQ(p.countOf("lblCountWrong"), "5");
    EXPECT_EQ(asSet(dialog.plannedSet().ids), kMissed);
    EXPECT_TRUE(dialog.plannedSet().shorter);
    EXPECT_NE(p.control<QLabel>("frmPractice", "lblNote")->text().indexOf("Only 5 questions qualify"), -1);
    EXPECT_EQ(p.control<QLabel>("frmPractice", "lblSummary")->text().toStdString(),
              "5 questions: 5 answered wrongly last time");

    p.control<QPushButton>("frmPractice", "cmdStart")->click();
    ASSERT_TRUE(p.visible("Form211"));
    EXPECT_FALSE(p.visible("Form1"));
    EXPECT_FALSE(p.loaded("frmPractice"));
    // Exactly the chosen questions, numbered 1..5 in the order chosen.
    const auto drawn = p.store.column("SELECT sl_no || ':' || ID FROM tblRandom ORDER BY sl_no");
    ASSERT_EQ(drawn.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(drawn[i], std::to_string(i + 1) + ":" + std::to_string(dialog.plannedSet().ids[i]));
    EXPECT_EQ(p.control<QLabel>("Form211", "LblRec_Count")->text(), "1");
    // The countdown gives 90 minutes over 80 questions for each of the five, rounded up: 6.
    p.passSeconds(p.window("Form211"), 1);
    EXPECT_EQ(p.control<QLabel>("Form211", "lblClock")->text(), "00:05:59");

    p.answerDrawn({});
    p.endExamAndLeave();
    EXPECT_EQ(p.score, "1000/1000"); // out of the five, not of the bank's eighty
    EXPECT_FALSE(p.context.practice.has_value());
    const auto kept = p.attempts();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].kind, "exam");
    EXPECT_EQ(kept[1].kind, "practice");
    EXPECT_EQ(kept[1].questions, 5);
    EXPECT_EQ(kept[1].score, 1000);

    // Answered right since: none of them is wrong any more; a day later they are due.
    frmPractice& again = p.openPractice();
    EXPECT_EQ(p.countOf("lblCountWrong"), "0");
    EXPECT_EQ(p.countOf("lblCountDue"), "0");
    EXPECT_TRUE(again.plannedSet().ids.empty());
    EXPECT_FALSE(p.control<QPushButton>("frmPractice", "cmdStart")->isEnabled());
    p.openPractice(1);
    EXPECT_EQ(p.countOf("lblCountDue"), "5");
    EXPECT_EQ(asSet(again.plannedSet().ids), kMissed);
    EXPECT_EQ(again.plannedSet().taken[static_cast<std::size_t>(study::practice::Group::Wrong)], 0);
}

TEST(PracticeFlow, AnExamAfterAPracticeIsTheEditionsDraw)
{
    Practice p;
    p.startExam(1);
    p.answerDrawn(kMissed);
    p.endExamAndLeave();
    p.openPractice();
    p.control<QPushButton>("frmPractice", "cmdStart")->click();
    // Once its sheet is left, the next exam is a whole exam again.
    p.endExamAndLeave();
    EXPECT_FALSE(p.context.practice.has_value());
    p.menuEntry("mnuExamsub1")->trigger();
    p.context.windows.show("Form211");
    EXPECT_EQ(p.store.count("SELECT count(*) FROM tblRandom"), 80);
}

TEST(PracticeFlow, WithoutAFinishedExamThePracticeExplainsAndCannotStart)
{
    Practice p;
    p.openPractice();
    EXPECT_FALSE(p.control<QPushButton>("frmPractice", "cmdStart")->isEnabled());
    EXPECT_FALSE(p.control<QCheckBox>("frmPractice", "chkWrong")->isEnabled());
    EXPECT_NE(p.control<QLabel>("frmPractice", "lblNote")->text().indexOf("finish an exam on this bank first"), -1);
    EXPECT_TRUE(p.services.messages.calls.empty());
}

TEST(PracticeFlow, PracticeTheseOpensOnTheWrongAnswersAlone)
{
    Practice p;
    p.startExam(1);
    p.answerDrawn(kMissed);
    p.endExamAndLeave();
    p.context.windows.show("frmHistory");
    p.control<QPushButton>("frmHistory", "cmdPractice")->click();
    ASSERT_TRUE(p.visible("frmPractice"));
    EXPECT_TRUE(p.control<QCheckBox>("frmPractice", "chkWrong")->isChecked());
    for (const char* other : {"chkMarked", "chkDue", "chkWeak"})
        EXPECT_FALSE(p.control<QCheckBox>("frmPractice", other)->isChecked()) << other;
    EXPECT_EQ(asSet(p.context.windows.instanceAs<frmPractice>("frmPractice").plannedSet().ids), kMissed);
}

// A history that cannot be read: damaged, or locked by another program.
void damage(Practice& p)
{
    const fs::path file = p.store.dir() / history::kHistoryFileName;
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    std::ofstream(file, std::ios::trunc) << std::string(4096, 'x');
}

TEST(PracticeFlow, AHistoryThatCannotBeReadTurnsPracticeOffWithOneMessage)
{
    Practice p;
    p.startExam(1);
    p.answerDrawn(kMissed);
    p.endExamAndLeave();
    damage(p);
    const std::size_t before = p.services.messages.calls.size();
    p.openPractice();
    ASSERT_EQ(p.services.messages.calls.size(), before + 1);
    const std::string file = (p.store.dir() / history::kHistoryFileName).string();
    EXPECT_NE(p.services.messages.calls.back().text.find(file), std::string::npos);
    EXPECT_FALSE(p.control<QPushButton>("frmPractice", "cmdStart")->isEnabled());
    EXPECT_FALSE(p.control<QCheckBox>("frmPractice", "chkWrong")->isEnabled());
    EXPECT_FALSE(p.context.windows.instanceAs<frmPractice>("frmPractice").historyReadable());

    // The exam road is as ever: a whole exam, scored on its sheet.
    p.control<QPushButton>("frmPractice", "cmdCancel")->click();
    p.startExam(1);
    EXPECT_EQ(p.store.count("SELECT count(*) FROM tblRandom"), 80);
    p.answerDrawn({});
    p.endExamAndLeave();
    EXPECT_EQ(p.score, "1000/1000");
}

TEST(PracticeFlow, ALockedHistoryIsTold)
{
    Practice p;
    p.startExam(1);
    p.answerDrawn(kMissed);
    p.endExamAndLeave();
    // Another program holds the file's lock (its busy wait runs out).
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((p.store.dir() / history::kHistoryFileName).c_str(), &other), SQLITE_OK);
    sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM attempt_kinds; ", nullptr, nullptr,
                 nullptr);
    const std::size_t before = p.services.messages.calls.size();
    p.openPractice();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(p.services.messages.calls.size(), before + 1);
    EXPECT_FALSE(p.control<QPushButton>("frmPractice", "cmdStart")->isEnabled());
}

} // namespace
} // namespace norvane::testing
