// The score sheet keeps every scored exam in the history: once per sheet (Score Report adds
// nothing), with the rows the computation counted, the time the countdown ran, each program
// in its own folder; a history that cannot be written costs one message and nothing else.
#include "history/HistoryFile.h"
#include "history/HistoryMessages.h"
#include "tests/history/HistorySeed.h"
#include "tests/reliability/FaultyVfs.h"
#include "tests/results/ResultsHarness.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;

// quon, bank 2: 80 questions in three categories, 3 of them wrong; 5 of them drawn.
struct QuonExam : ResultsHarness {
    QuonExam() : ResultsHarness(app::quonProfile())
    {
        store.addCategories({"Installing", "Troubleshooting", "Security, \"advanced\""});
        addQuestions(2, 1, 50, 49, 0);
        addQuestions(2, 101, 20, 19, 1);
        addQuestions(2, 201, 10, 9, 2);
        addQuestions(1, 1, 80, 80, 0);
        store.exec("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 50), (2, 1), (3, 120), (4, 201), (5, 210)");
        store.exec("UPDATE RAV_Exam2 SET correctanswer1 = 1, correctanswer3 = 1 WHERE ID = 120");
        context.run.examSecondsUsed = 1234;
    }
    history::HistorySummary kept() { return history::HistoryFile(store.dir()).read("quon"); }
    std::vector<history::Attempt> keptWithCategories() { return history::HistoryFile(store.dir()).readWithCategories("quon"); }
    std::vector<std::string> answers()
    {
        std::vector<std::string> out;
        sqlite3* db = nullptr;
        sqlite3_open((store.dir() / history::kHistoryFileName).c_str(), &db);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT question_id || ':' || category || ':' || answer || ':' || right"
                               " FROM attempt_questions ORDER BY rowid", -1, &s, nullptr);
        while (s && sqlite3_step(s) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        sqlite3_close(db);
        return out;
    }
};

TEST(RecordFromSheet, OneAttemptPerSheetWithTheCountsOfTheWorkingTable)
{
    QuonExam h;
    h.endExam(2, "Zoë, \"Ace\" Ñandú");
    EXPECT_TRUE(h.services.messages.calls.empty());

    const std::vector<history::Attempt> kept = h.keptWithCategories();
    ASSERT_EQ(kept.size(), 1u);
    const history::Attempt& a = kept[0];
    EXPECT_EQ(a.program, "quon");
    EXPECT_EQ(a.exam, 2);
    EXPECT_EQ(a.candidate, "Zoë, \"Ace\" Ñandú");
    EXPECT_EQ(a.score, h.sheet().result()->score);
    EXPECT_EQ(a.passMark, 700);
    EXPECT_TRUE(a.passed);
    EXPECT_EQ(a.questions, 80);
    EXPECT_EQ(a.secondsUsed, 1234);
    EXPECT_LE(std::abs(a.takenUtc - static_cast<std::int64_t>(std::time(nullptr))), 5);

    // The category rows are those of the score sheet's slots and of cat_scores.
    ASSERT_EQ(a.categories.size(), 3u);
    const auto totals = h.store.column("SELECT total || ':' || Cat_correct || ':' || cat_scores FROM cat_scores ORDER BY row_no");
    for (std::size_t i = 0; i < 3; ++i) {
        const history::CategoryResult& c = a.categories[i];
        EXPECT_EQ(std::to_string(c.questions) + ":" + std::to_string(c.correct) + ":" + std::to_string(c.percent), totals[i]);
        EXPECT_EQ(c.description, h.store.column("SELECT cat_desc FROM cat")[i]);
    }
    // The questions drawn, in the drawn order, with the options marked against the key.
    EXPECT_EQ(h.answers(), (std::vector<std::string>{"50:0::0", "1:0:2:1", "120:1:1,3:0", "201:2:2:1", "210:2::0"}));
}

TEST(RecordFromSheet, ScoreReportAddsNothingAndTheNextExamAddsOne)
{
    QuonExam h;
    h.endExam(2);
    h.click("Form3", "CmdAnswers");
    h.click("Form42", "cmdScoreRep");
    EXPECT_TRUE(h.visible("Form3"));
    EXPECT_EQ(h.kept().attempts.size(), 1u);

    h.exitSheet();
    h.settle();
    h.context.run.examSecondsUsed = 99;
    h.endExam(2);
    const auto kept = h.kept().attempts;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].secondsUsed, 99);
    // Exit cleared the marks: the second exam scores lower.
    EXPECT_LT(kept[1].score, kept[0].score);
}

TEST(RecordFromSheet, EachProgramKeepsItsOwnHistoryInItsOwnFolder)
{
    QuonExam quon;
    ResultsHarness demo(app::veskoDemoProfile());
    demo.store.addCategories({"Only"});
    demo.addQuestions(1, 1, 15, 12, 0);
    quon.endExam(2);
    quon.exitSheet();
    quon.endExam(2);
    demo.endExam(1);
    EXPECT_EQ(history::HistoryFile(quon.store.dir()).read("quon").attempts.size(), 2u);
    const auto demoKept = history::HistoryFile(demo.store.dir()).read("vesko_demo").attempts;
    ASSERT_EQ(demoKept.size(), 1u);
    EXPECT_EQ(demoKept[0].score, 800);
    EXPECT_EQ(demoKept[0].questions, 15);
    EXPECT_TRUE(history::HistoryFile(demo.store.dir()).read("quon").attempts.empty());
}

bool namesHistory(const QuonExam& h, const std::string& told)
{
    return told.find((h.store.dir() / history::kHistoryFileName).string()) != std::string::npos;
}

TEST(RecordFromSheet, AReadOnlyHistoryCostsOneMessageNamingItAndTheSheetWorks)
{
    QuonExam h;
    const fs::path file = h.store.dir() / history::kHistoryFileName;
    history::Attempt earlier;
    earlier.program = "quon";
    history::HistoryFile(h.store.dir()).fold();
    history::HistoryFile(h.store.dir()).append(earlier);
    history::HistoryFile(h.store.dir()).fold();
    FaultyVfs vfs;
    vfs.setReadOnly(FaultyVfs::ReadOnly::File, file);
    h.endExam(2);
    EXPECT_EQ(h.text("Form3", "lblScoreObtained"), "962/1000");
    ASSERT_EQ(h.services.messages.calls.size(), 1u);
    EXPECT_TRUE(namesHistory(h, h.services.messages.calls[0].text)) << h.services.messages.calls[0].text;
    EXPECT_EQ(h.kept().attempts.size(), 1u);
    h.exitSheet();
    EXPECT_TRUE(h.visible("Form1"));
}

// The N-th write or sync of the sheet fails, for every N until none does: the candidate hears
// once, and when it was the history's write the sheet shows its score as ever and the history
// holds no half attempt.
TEST(RecordFromSheet, AFullDiskAtEveryWriteOfTheSheetIsToldOnce)
{
    bool historyHit = false;
    bool gotThrough = false;
    for (int n = 1; n <= 80 && !gotThrough; ++n) {
        SCOPED_TRACE("failing operation " + std::to_string(n));
        QuonExam h;
        FaultyVfs vfs;
        vfs.failAt(n, SQLITE_FULL);
        h.endExam(2);
        gotThrough = !vfs.fired();
        vfs.failAt(0, SQLITE_OK);
        if (gotThrough) {
            EXPECT_TRUE(h.services.messages.calls.empty());
            break;
        }
        ASSERT_EQ(h.services.messages.calls.size(), 1u);
        if (namesHistory(h, h.services.messages.calls[0].text)) {
            historyHit = true;
            EXPECT_EQ(h.text("Form3", "lblScoreObtained"), "962/1000");
            const auto kept = h.keptWithCategories();
            EXPECT_TRUE(kept.empty() || kept[0].categories.size() == 3u);
        }
    }
    EXPECT_TRUE(gotThrough);
    EXPECT_TRUE(historyHit);
}

// A damaged file, or a database of another kind under the history's name, is set aside whole
// beside it and a new history started with the attempt; one message names both by their whole
// paths and says why.
TEST(RecordFromSheet, ADamagedOrForeignHistoryIsSetAsideAndANewOneStartedWithOneMessage)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* told;
    };
    const Case cases[] = {
        {"damaged", [](const fs::path& file) { writeJunk(file, 4096, '\x13'); }, "\" was damaged. It is kept as \""},
        {"foreign",
         [](const fs::path& file) {
             writeDatabase(file, "PRAGMA user_version = 1; CREATE TABLE attempts (id INTEGER, note TEXT)");
         },
         "\" could not be used (it is not a score history: its table \"attempts\" has no column \"taken_utc\")."
         " It is kept as \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuonExam h;
        const fs::path file = h.store.dir() / history::kHistoryFileName;
        c.make(file);
        const std::uintmax_t size = fs::file_size(file);
        h.endExam(2);
        EXPECT_EQ(h.text("Form3", "lblScoreObtained"), "962/1000");
        ASSERT_EQ(h.services.messages.calls.size(), 1u);
        const std::string& told = h.services.messages.calls[0].text;
        EXPECT_EQ(told.rfind("The score history \"" + file.string() + c.told, 0), 0u) << told;
        EXPECT_NE(told.find("\"" + (h.store.dir() / "history-damaged-").string()), std::string::npos) << told;
        EXPECT_EQ(h.kept().attempts.size(), 1u);
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(h.store.dir()))
            if (entry.path().filename().string().rfind("history-damaged-", 0) == 0) {
                ++aside;
                EXPECT_EQ(fs::file_size(entry.path()), size);
            }
        EXPECT_EQ(aside, 1);
    }
}

// The installed program names its history by a bare name in its working folder: a message
// names the whole path, so the user finds the file under their data folder.
TEST(RecordFromSheet, MessagesNameTheWholePathOfTheHistoryAndOfTheCopySetAside)
{
    ui::testing::ScriptedServices services;
    const history::HistoryError damaged("history.sqlite", "file is not a database", store::FileFailure::Damaged);
    history::tellSetAside(services.messages, damaged, "history-damaged-20261213-101500.sqlite");
    const std::string here = fs::current_path().string();
    EXPECT_EQ(services.messages.calls.at(0).text,
              "The score history \"" + here + "/history.sqlite\" was damaged. It is kept as \"" + here
                  + "/history-damaged-20261213-101500.sqlite\" and a new history was started with this attempt.");
    history::tellNotSaved(services.messages,
                          history::HistoryError("./history.sqlite", "database or disk is full", store::FileFailure::NoSpace));
    EXPECT_EQ(services.messages.calls.at(1).text,
              "The score history \"" + here + "/history.sqlite\" could not be saved (the disk is full). This attempt"
              " is not in the history; the score sheet is not affected.");
}

} // namespace
} // namespace norvane::testing
