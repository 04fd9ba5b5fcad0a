// The history file on its own: what one attempt leaves in it, a file from a newer program, a
// damaged file, a read-only folder and a disk that fails at every write or sync of an append.
#include "history/HistoryFile.h"
#include "history/PastAnswers.h"
#include "tests/reliability/FaultyVfs.h"
#include "tests/support/TempDir.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <initializer_list>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;
using history::Attempt;
using history::HistoryError;
using history::HistoryFile;

Attempt sample(const std::string& program = "quon", int score = 735)
{
    Attempt a;
    a.takenUtc = 1796000000;
    a.program = program;
    a.exam = 2;
    a.candidate = "Ada";
    a.score = score;
    a.passMark = 700;
    a.passed = score >= 700;
    a.questions = 80;
    a.secondsUsed = 3725;
    a.categories = {{0, "Storage", 12, 9, 75}, {1, "Networks", 8, 2, 25}};
    a.answers = {{101, 0, "2", true}, {102, 1, "1,3", false}, {103, 1, "", false}};
    return a;
}

// Raw SQL on a file, outside the code under test.
struct RawFile {
    explicit RawFile(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
    ~RawFile() { sqlite3_close(db); }
    void exec(const std::string& sql) { ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db); }
    std::string text(const std::string& sql)
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
        std::string out;
        if (s && sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return out;
    }
    sqlite3* db = nullptr;
};

// The time of an attempt is kept as UTC text and read back to the second, across month, leap
// day and century ends; a text that is not such a time reads as 0 rather than a wrong date.
TEST(HistoryFile, TheTimeOfAnAttemptReadsBackToTheSecond)
{
    TempDir dir;
    HistoryFile file(dir.path());
    const std::int64_t times[] = {1, 951782399 /* 2000-02-28T23:59:59Z */, 951868800 /* 2000-03-01 */,
                                  1830297599 /* 2027-12-31T23:59:59Z */, 4107542400 /* 2100-03-01 */};
    for (std::int64_t t : times) {
        Attempt a = sample();
        a.takenUtc = t;
        file.append(a);
    }
    {
        RawFile raw(file.path());
        raw.exec("UPDATE attempts SET taken_utc = 'yesterday' WHERE id = (SELECT max(id) FROM attempts)");
    }
    const auto read = file.read("quon").attempts;
    ASSERT_EQ(read.size(), std::size(times));
    for (std::size_t i = 0; i + 1 < std::size(times); ++i)
        EXPECT_EQ(read[i].takenUtc, times[i]) << i;
    EXPECT_EQ(read.back().takenUtc, 0);
}

TEST(HistoryFile, AnAttemptIsKeptWholeWithItsCategoriesAndAnswers)
{
    TempDir dir;
    HistoryFile file(dir.path());
    Attempt a = sample();
    file.append(a);
    EXPECT_GT(a.id, 0);
    RawFile raw(file.path());
    EXPECT_EQ(raw.text("PRAGMA user_version"), "1");
    EXPECT_EQ(raw.text("SELECT taken_utc || '|' || program || '|' || exam || '|' || candidate || '|' || score || '|'"
                       " || pass_mark || '|' || passed || '|' || questions || '|' || seconds_used FROM attempts"),
              "2026-11-30T00:53:20Z|quon|2|Ada|735|700|1|80|3725");
    EXPECT_EQ(raw.text("SELECT group_concat(category || ':' || description || ':' || questions || ':' || correct || ':'"
                       " || percent, ' ') FROM attempt_categories"),
              "0:Storage:12:9:75 1:Networks:8:2:25");
    EXPECT_EQ(raw.text("SELECT group_concat(question_id || ':' || category || ':' || answer || ':' || right, ' ')"
                       " FROM attempt_questions"),
              "101:0:2:1 102:1:1,3:0 103:1::0");
}

TEST(HistoryFile, ReadsOneProgramsAttemptsTrendsAndMostMissed)
{
    TempDir dir;
    HistoryFile file(dir.path());
    for (int score : {600, 650, 700}) {
        Attempt a = sample("quon", score);
        file.append(a);
    }
    Attempt other = sample("vesko", 990);
    file.append(other);
    Attempt latest = sample("quon", 800);
    latest.categories = {{0, "Storage", 12, 3, 25}, {1, "Networks", 8, 8, 100}};
    file.append(latest);

    const history::HistorySummary s = file.read("quon");
    ASSERT_EQ(s.attempts.size(), 4u);
    EXPECT_EQ(s.attempts.back().score, 800);
    EXPECT_EQ(s.attempts.front().secondsUsed, 3725);
    ASSERT_EQ(s.categories.size(), 2u);
    EXPECT_EQ(s.categories[0].description, "Storage"); // weakest latest first
    EXPECT_EQ(s.categories[0].latestPercent, 25);
    EXPECT_EQ(s.categories[0].earlierQuestions, 36);
    EXPECT_DOUBLE_EQ(s.categories[0].earlierPercent, 75.0);
    EXPECT_DOUBLE_EQ(s.categories[1].earlierPercent, 25.0);
    // 102 and 103 were wrong in all four quon attempts; vesko's misses are its own.
    ASSERT_EQ(s.mostMissed.size(), 2u);
    EXPECT_EQ(s.mostMissed[0].questionId, 102);
    EXPECT_EQ(s.mostMissed[0].timesWrong, 4);
    EXPECT_EQ(s.mostMissed[0].category, "Networks");
    EXPECT_EQ(file.read("vesko").attempts.size(), 1u);
    EXPECT_TRUE(file.read("vesko").mostMissed.empty());

    file.clear("quon");
    EXPECT_TRUE(file.read("quon").attempts.empty());
    EXPECT_TRUE(file.read("quon").mostMissed.empty());
    EXPECT_EQ(file.read("vesko").attempts.size(), 1u);
}

TEST(HistoryFile, NoFileReadsAsEmptyAndIsNotMade)
{
    TempDir dir;
    HistoryFile file(dir.path());
    EXPECT_TRUE(file.read("quon").attempts.empty());
    EXPECT_FALSE(fs::exists(file.path()));
}

TEST(HistoryFile, ANewerProgramsColumnsAndTablesAreKept)
{
    TempDir dir;
    HistoryFile file(dir.path());
    Attempt first = sample();
    file.append(first);
    {
        RawFile raw(file.path());
        raw.exec("ALTER TABLE attempts ADD COLUMN mood TEXT DEFAULT 'calm';"
                 "UPDATE attempts SET mood = 'tense';"
                 "ALTER TABLE attempt_questions ADD COLUMN seconds INTEGER;"
                 "CREATE TABLE notes (attempt_id INTEGER, text TEXT); INSERT INTO notes VALUES (1, 'kept');"
                 "PRAGMA user_version = 7;");
    }
    Attempt second = sample("quon", 810);
    file.append(second);
    EXPECT_EQ(file.read("quon").attempts.size(), 2u);
    RawFile raw(file.path());
    EXPECT_EQ(raw.text("PRAGMA user_version"), "7");
    EXPECT_EQ(raw.text("SELECT group_concat(mood, ',') FROM attempts ORDER BY id"), "tense,calm");
    EXPECT_EQ(raw.text("SELECT text FROM notes"), "kept");
    EXPECT_EQ(raw.text("SELECT count(*) FROM pragma_table_info('attempt_questions') WHERE name = 'seconds'"), "1");
}

// A file kept before kinds and review marks existed reads its attempts as exams, and its next
// append adds the tables; practice and marks then read back, for the practice rule too.
// The History window's first view counts and ranks one program's attempts among other
// programs' on either side of its name, in a file with the best-score index and in an older
// one without it.
TEST(HistoryFile, TheOverviewCountsAndRanksOneProgramAmongOthers)
{
    for (const bool olderFile : {false, true}) {
        SCOPED_TRACE(olderFile);
        TempDir dir;
        HistoryFile file(dir.path());
        for (const auto& [program, score] : std::initializer_list<std::pair<const char*, int>>{
                 {"custom", 990}, {"quon", 610}, {"vesko", 1000}, {"quon", 845}, {"quon", 700}, {"quon_demo", 995}}) {
            Attempt a = sample(program, score);
            file.append(a);
        }
        if (olderFile)
            RawFile(file.path()).exec("DROP INDEX attempts_best");
        const history::HistoryOverview overview = file.readOverview("quon", 2);
        EXPECT_EQ(overview.attemptCount(), 3u);
        EXPECT_EQ(overview.bestScore, 845);
        ASSERT_EQ(overview.newest.size(), 2u);
        EXPECT_EQ(overview.newest[0].score, 700);
        EXPECT_EQ(file.readScores("quon").size(), 3u);
        EXPECT_EQ(file.readOverview("nobody", 2).attemptCount(), 0u);
    }
}

TEST(HistoryFile, AnOlderFileTakesTheKindsAndMarksOfNewAttempts)
{
    TempDir dir;
    HistoryFile file(dir.path());
    Attempt older = sample();
    file.append(older);
    {
        RawFile raw(file.path());
        raw.exec("DROP TABLE attempt_kinds; DROP TABLE question_marks;");
    }
    ASSERT_EQ(file.read("quon").attempts.size(), 1u);
    EXPECT_EQ(file.read("quon").attempts[0].kind, "exam");
    EXPECT_FALSE(file.readScores("quon")[0].practice);

    Attempt practice = sample("quon", 1000);
    practice.kind = history::kPracticeKind;
    practice.answers[1].marked = true;
    file.append(practice);
    const auto attempts = file.read("quon").attempts;
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_EQ(attempts[0].kind, "exam");
    EXPECT_EQ(attempts[1].kind, "practice");
    EXPECT_TRUE(file.readScores("quon")[1].practice);
    const history::PastAnswers past = history::readPastAnswers(file.path(), "quon", 2);
    EXPECT_EQ(past.recent.size(), 6u);
    EXPECT_EQ(past.recent.front().takenUtc, 1796000000);
    EXPECT_EQ(past.lastMarked, (std::vector<std::int64_t>{102}));
}

TEST(HistoryFile, ADamagedFileSaysSoAndIsSetAsideWhole)
{
    TempDir dir;
    HistoryFile file(dir.path());
    {
        std::ofstream junk(file.path(), std::ios::binary);
        junk << std::string(8192, '\x5a');
    }
    Attempt a = sample();
    try {
        file.append(a);
        FAIL() << "a damaged file was written";
    } catch (const HistoryError& failure) {
        EXPECT_TRUE(failure.damaged());
        EXPECT_EQ(failure.file(), file.path());
    }
    const fs::path aside = file.setAside();
    EXPECT_EQ(aside.parent_path(), dir.path());
    EXPECT_NE(aside, file.path());
    EXPECT_EQ(fs::file_size(aside), 8192u);
    EXPECT_FALSE(fs::exists(file.path()));
    file.append(a);
    EXPECT_EQ(file.read("quon").attempts.size(), 1u);
}

// A database named history.sqlite that is not a score history (another program's file, one
// whose tables lack a column the history writes) is refused as damaged by writer and reader
// alike, and left as it is: the caller sets it aside. A history without a table made since
// it was written, and with tables the program does not know, is written and read as ever.
TEST(HistoryFile, AFileThatIsNoScoreHistoryIsRefusedAsDamagedAndAnOlderOneGetsItsNewTables)
{
    struct Case {
        const char* sql;
        const char* reason;
    };
    const Case foreign[] = {
        {"CREATE TABLE songs (title TEXT); PRAGMA user_version = 1;",
         "it is not a score history: it has no table \"attempts\""},
        {"CREATE TABLE attempts (id INTEGER PRIMARY KEY, name TEXT); PRAGMA user_version = 3;",
         "it is not a score history: its table \"attempts\" has no column \"taken_utc\""},
        {"CREATE TABLE attempts (id INTEGER PRIMARY KEY, taken_utc TEXT, program TEXT, exam INTEGER,"
         " candidate TEXT, score INTEGER, pass_mark INTEGER, passed INTEGER, questions INTEGER, seconds_used INTEGER);"
         "CREATE TABLE missed_questions (program TEXT, question INTEGER);",
         "it is not a score history: its table \"missed_questions\" has no column \"exam\""},
    };
    for (const Case& c : foreign) {
        SCOPED_TRACE(c.sql);
        TempDir dir;
        HistoryFile file(dir.path());
        RawFile(file.path()).exec(c.sql);
        Attempt a = sample();
        for (const std::function<void()>& use : std::initializer_list<std::function<void()>>{
                 [&] { file.append(a); }, [&] { file.read("quon"); }, [&] { file.readOverview("quon", 10); }}) {
            try {
                use();
                ADD_FAILURE() << "a file that is no score history was used";
            } catch (const HistoryError& failure) {
                EXPECT_TRUE(failure.damaged());
                EXPECT_EQ(failure.reason(), c.reason);
            }
        }
        RawFile raw(file.path());
        EXPECT_EQ(raw.text("SELECT count(*) FROM sqlite_master WHERE name = 'attempt_questions'"), "0");
    }

    TempDir dir;
    HistoryFile file(dir.path());
    Attempt first = sample();
    file.append(first);
    RawFile(file.path()).exec("DROP TABLE category_totals; DROP TABLE missed_questions;"
                              "CREATE TABLE practice_kinds (attempt_id INTEGER, kind TEXT);");
    EXPECT_EQ(file.readOverview("quon", 10).attemptCount(), 1u) << "read with its newer tables made";
    Attempt second = sample("quon", 810);
    file.append(second);
    EXPECT_EQ(file.read("quon").attempts.size(), 2u);
    RawFile raw(file.path());
    EXPECT_EQ(raw.text("SELECT count(*) FROM sqlite_master WHERE name IN ('category_totals', 'missed_questions',"
                       " 'practice_kinds')"), "3");
}

// Why a history could not be kept is told by what the system said: a folder where the file
// should be is not "read-only", and the path named is the whole one.
TEST(HistoryFile, AFolderInTheFilesPlaceIsToldAsSuch)
{
    TempDir dir;
    HistoryFile file(dir.path());
    fs::create_directory(file.path());
    Attempt a = sample();
    try {
        file.append(a);
        FAIL() << "written into a folder";
    } catch (const HistoryError& failure) {
        EXPECT_FALSE(failure.damaged());
        EXPECT_EQ(failure.reason(), "it is a folder, not a file");
    }
}

// The history holds the candidate's names and scores: it and its journals are the user's alone.
TEST(HistoryFile, TheFileAndItsJournalsAreMadePrivate)
{
    TempDir dir;
    HistoryFile file(dir.path());
    Attempt a = sample();
    file.append(a); // leaves the log in place
    for (const fs::path& made : {file.path(), fs::path(file.path().string() + "-wal"), fs::path(file.path().string() + "-shm")}) {
        SCOPED_TRACE(made.string());
        ASSERT_TRUE(fs::exists(made));
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    }
}

// Clearing gives the attempts' room back to the disk, log and all.
TEST(HistoryFile, ClearingGivesTheSpaceBack)
{
    TempDir dir;
    HistoryFile file(dir.path());
    for (int i = 0; i < 300; ++i) {
        Attempt a = sample("quon", 500 + i);
        a.answers.clear();
        for (int q = 0; q < 80; ++q)
            a.answers.push_back({1000 + q, 0, "1,2", false});
        file.append(a);
    }
    file.fold();
    ASSERT_GT(fs::file_size(file.path()), 300'000u);
    file.clear("quon");
    std::uintmax_t left = fs::file_size(file.path());
    if (fs::exists(file.path().string() + "-wal"))
        left += fs::file_size(file.path().string() + "-wal");
    // What is left is the empty layout: a page or two for each table and index.
    EXPECT_LT(left, 128u * 1024u);
    EXPECT_TRUE(file.read("quon").attempts.empty());
}

TEST(HistoryFile, AReadOnlyFolderFailsTheAppendAndNamesTheFile)
{
    TempDir dir;
    FaultyVfs vfs;
    vfs.setReadOnly(FaultyVfs::ReadOnly::Folder, dir.path());
    HistoryFile file(dir.path());
    Attempt a = sample();
    try {
        file.append(a);
        FAIL() << "written in a read-only folder";
    } catch (const HistoryError& failure) {
        EXPECT_FALSE(failure.damaged());
        EXPECT_EQ(failure.file(), file.path());
    }
}

// Every write and sync of an append fails in turn, as on a full disk: the append either keeps
// the whole attempt or nothing, the file stays sound, and the next append goes through.
TEST(HistoryFile, AFailingDiskAtEveryStepLeavesTheHistoryWholeOrUnchanged)
{
    TempDir dir;
    HistoryFile file(dir.path());
    Attempt first = sample();
    file.append(first);
    FaultyVfs vfs;
    bool gotThrough = false;
    for (int n = 1; n <= 60 && !gotThrough; ++n) {
        SCOPED_TRACE("failing operation " + std::to_string(n));
        vfs.failAt(n, SQLITE_FULL);
        Attempt next = sample("quon", 900);
        long before = static_cast<long>(file.read("quon").attempts.size());
        try {
            file.append(next);
            gotThrough = !vfs.fired();
        } catch (const HistoryError& failure) {
            EXPECT_FALSE(failure.damaged());
        }
        vfs.failAt(0, SQLITE_OK);
        const long after = static_cast<long>(file.read("quon").attempts.size());
        EXPECT_TRUE(after == before || after == before + 1);
        RawFile raw(file.path());
        EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(raw.text("SELECT count(*) FROM attempt_questions WHERE attempt_id NOT IN (SELECT id FROM attempts)"), "0");
        EXPECT_EQ(raw.text("SELECT count(*) FROM attempts a WHERE (SELECT count(*) FROM attempt_questions q"
                           " WHERE q.attempt_id = a.id) <> 3"), "0");
    }
    EXPECT_TRUE(gotThrough);
}

// The score sheet waits for one sync of the history's log per attempt, however long the
// history; folding the log into the file is left to readers and the program's end.
TEST(HistoryFile, AnAppendSyncsTheDiskOnceAndTheFoldLeavesOneFile)
{
    TempDir dir;
    HistoryFile file(dir.path());
    Attempt first = sample();
    file.append(first);
    FaultyVfs vfs;
    for (int i = 0; i < 5; ++i) {
        vfs.failAt(0, SQLITE_OK);
        Attempt next = sample("quon", 700 + i);
        file.append(next);
        EXPECT_EQ(vfs.syncs(), 1) << "append " << i;
    }
    file.fold();
    EXPECT_FALSE(fs::exists(file.path().string() + "-wal") && fs::file_size(file.path().string() + "-wal") > 0);
    fs::copy_file(file.path(), dir.path() / "copy.sqlite");
    RawFile copy(dir.path() / "copy.sqlite");
    EXPECT_EQ(copy.text("SELECT count(*) FROM attempts"), "6");
}

} // namespace
} // namespace norvane::testing
