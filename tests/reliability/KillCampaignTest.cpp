// The kill campaign: the kill driver takes an edition through two exams (marks, moves, look-ups,
// End Exam, score sheet, Exit) on a copy of its store and is killed (SIGKILL) at a random
// moment, again and again on the same store. After each kill the store passes its integrity
// check, holds the marks the driver's log says the returned steps left (or all those of the
// step in flight), and the program starts again on it (hot journal and stale lock as the kill
// left them) and takes its exams to the end. NORVANE_KILL_POINTS sets the number of kills (30 by default, the long
// form runs more), NORVANE_KILL_SEED the campaign's seed and NORVANE_KILL_DIR its folder.
#include "tests/reliability/KillLog.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

extern char** environ;

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kStoreFile = "quon09.mdb";

unsigned fromEnvironment(const char* name, unsigned fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : fallback;
}

struct DriverRun {
    bool killed = false;
    int status = -1; // exit status when it ended by itself
    Clock::duration took{};
};

// When the parent kills a driver: at a moment after its start, or a little after the log shows
// a given save of the marks begun (most kills by time land in the start or between steps; these
// land in the store's writes and around them).
struct KillMoment {
    std::optional<Clock::duration> after;
    int saveBegun = 0;
    std::chrono::microseconds then{0};
    int signal = SIGKILL;
    std::string stepBegun; // when set: once the log shows this step begun

    bool reached(Clock::time_point start, const fs::path& logFile) const
    {
        if (after)
            return Clock::now() >= start + *after;
        if (!stepBegun.empty()) {
            std::ifstream log(logFile);
            const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
            return text.find(" " + stepBegun + " ") != std::string::npos;
        }
        return readKillLog(logFile).savesBegun >= saveBegun;
    }
};

// Runs the driver on `folder`; with a kill moment, kills it then unless it ended before.
// `mode`, when given, is the driver's fourth argument.
DriverRun runDriver(const fs::path& folder, const fs::path& logFile, unsigned seed,
                    const std::optional<KillMoment>& killAt = std::nullopt, std::string mode = {})
{
    const std::string program = NORVANE_KILL_DRIVER;
    std::string folderArg = folder.string(), logArg = logFile.string(), seedArg = std::to_string(seed);
    char* argv[] = {const_cast<char*>(program.c_str()), folderArg.data(), logArg.data(), seedArg.data(),
                    mode.empty() ? nullptr : mode.data(), nullptr};
    const Clock::time_point start = Clock::now();
    // The offscreen platform's chatter goes beside the log, not into the test's output.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string chatter = logFile.string() + ".stderr";
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, chatter.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program);
    DriverRun run;
    int wstatus = 0;
    bool ended = false;
    if (killAt) {
        while (!ended && !killAt->reached(start, logFile)) {
            ended = waitpid(pid, &wstatus, WNOHANG) == pid;
            if (!ended)
                std::this_thread::sleep_for(std::chrono::microseconds(killAt->after ? 200 : 20));
        }
        if (!ended) {
            const Clock::time_point then = Clock::now() + killAt->then;
            while (Clock::now() < then) {
            }
            ended = waitpid(pid, &wstatus, WNOHANG) == pid;
        }
        if (!ended) {
            kill(pid, killAt->signal);
            run.killed = true;
        }
    }
    if (!ended)
        waitpid(pid, &wstatus, 0);
    run.took = Clock::now() - start;
    if (WIFEXITED(wstatus))
        run.status = WEXITSTATUS(wstatus);
    return run;
}

class Store {
public:
    explicit Store(const fs::path& file)
    {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file.string());
    }
    ~Store() { sqlite3_close(db_); }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    std::vector<std::string> rows(const std::string& sql)
    {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            return {std::string("cannot read: ") + sqlite3_errmsg(db_)};
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        if (rc != SQLITE_DONE)
            out.push_back(std::string("cannot read: ") + sqlite3_errmsg(db_));
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// The logged questions whose marks in the store differ from `expected`.
std::vector<std::string> marksDiffering(Store& store, const KillLog::MarksByQuestion& expected)
{
    std::vector<std::string> out;
    for (const auto& [question, marks] : expected) {
        const auto [bank, id] = question;
        const std::vector<std::string> held = store.rows(
            "SELECT (correctanswer1 <> 0) || (correctanswer2 <> 0) || (correctanswer3 <> 0) || (correctanswer4 <> 0)"
            " FROM RAV_Exam" + std::to_string(bank) + " WHERE ID = " + std::to_string(id));
        if (held != std::vector<std::string>{marksText(marks)})
            out.push_back("bank " + std::to_string(bank) + " question " + std::to_string(id) + " holds " +
                          (held.empty() ? "no row" : held[0]) + ", the log has " + marksText(marks));
    }
    return out;
}

// What is wrong with the store after a run the log describes: nothing when the list is empty.
// The marks are those of the last step that returned, or all those of the step in flight.
std::vector<std::string> storeProblems(const fs::path& file, const KillLog& log)
{
    Store store(file);
    std::vector<std::string> problems;
    const std::vector<std::string> integrity = store.rows("PRAGMA integrity_check");
    if (integrity != std::vector<std::string>{"ok"})
        for (const std::string& row : integrity)
            problems.push_back("integrity: " + row);
    std::vector<std::string> marks = marksDiffering(store, log.saved);
    if (!marks.empty() && log.inFlight && marksDiffering(store, *log.inFlight).empty())
        marks.clear();
    problems.insert(problems.end(), marks.begin(), marks.end());
    return problems;
}

// The store and its exhibits, as a program finds them in its folder.
void copyRunFolder(const fs::path& from, const fs::path& to)
{
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The store with whatever journal the kill left, elsewhere: reading it rolls a hot journal back
// there, so the program meets the journal itself on its next start.
void copyStoreFiles(const fs::path& from, const fs::path& to)
{
    for (const char* suffix : {"", "-journal"}) {
        const fs::path file = from / (std::string(kStoreFile) + suffix);
        fs::remove(to / file.filename());
        if (fs::exists(file))
            fs::copy_file(file, to / file.filename());
    }
}

std::string describe(const KillLog& log)
{
    return std::to_string(log.stepsDone) + " steps returned" + (log.failure.empty() ? "" : ", failed: " + log.failure);
}

// Where the campaign's folders go: NORVANE_KILL_DIR, else a memory file system when there is one.
// A kill ends the process, not the machine, so what the program wrote lives on there as on a
// disk, and the store's and the log's syncs cost nothing.
fs::path campaignBase()
{
    if (const char* dir = std::getenv("NORVANE_KILL_DIR"); dir && *dir)
        return dir;
    std::error_code error;
    if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return fs::temp_directory_path();
}

TEST(KillCampaign, AfterEveryKillTheStoreIsSoundHoldsTheSavedMarksAndTakesAnotherExam)
{
    const unsigned points = fromEnvironment("NORVANE_KILL_POINTS", 30);
    std::mt19937 random(fromEnvironment("NORVANE_KILL_SEED", 2009));
    const fs::path base = campaignBase();
    TempDir folder(base), logs(base), inspection(base);
    copyRunFolder(NORVANE_RUN_QUON, folder.path());
    const fs::path store = folder.path() / kStoreFile;

    // An uncut run first: it goes through, and its length bounds the kill moments.
    const DriverRun whole = runDriver(folder.path(), logs.path() / "whole.log", random());
    const KillLog wholeLog = readKillLog(logs.path() / "whole.log");
    ASSERT_EQ(whole.status, 0) << describe(wholeLog);
    ASSERT_TRUE(wholeLog.ended);
    ASSERT_EQ(storeProblems(store, wholeLog), std::vector<std::string>{});
    auto span = std::chrono::duration_cast<std::chrono::microseconds>(whole.took).count();

    unsigned killed = 0, ranOut = 0, attempts = 0, hotJournals = 0, inSaves = 0;
    int fewestSteps = 1 << 30, mostSteps = 0;
    while (killed < points) {
        ASSERT_LT(attempts++, 3 * points) << "the runs end before the kill too often";
        const unsigned seed = random();
        KillMoment moment;
        if (attempts % 2 == 1)
            moment.after = std::chrono::microseconds(std::uniform_int_distribution<long>(0, span)(random));
        else
            moment.saveBegun = std::uniform_int_distribution<int>(1, wholeLog.savesBegun)(random);
        moment.then = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 200)(random));
        const fs::path logFile = logs.path() / ("kill" + std::to_string(attempts) + ".log");
        const DriverRun run = runDriver(folder.path(), logFile, seed, moment);
        const KillLog log = readKillLog(logFile);
        SCOPED_TRACE("kill " + std::to_string(attempts) + ": seed " + std::to_string(seed) + ", " +
                     (moment.after ? std::to_string(moment.after->count() / 1000) + " us after the start"
                                   : "at save " + std::to_string(moment.saveBegun)) +
                     " + " + std::to_string(moment.then.count()) + " us, " + describe(log));
        if (run.killed) {
            ++killed;
            inSaves += log.inFlight ? 1 : 0;
            hotJournals += fs::exists(folder.path() / (std::string(kStoreFile) + "-journal")) ? 1 : 0;
            fewestSteps = std::min(fewestSteps, log.stepsDone);
            mostSteps = std::max(mostSteps, log.stepsDone);
        } else {
            ++ranOut;
            ASSERT_EQ(run.status, 0);
        }
        ASSERT_TRUE(log.failure.empty());
        copyStoreFiles(folder.path(), inspection.path());
        ASSERT_EQ(storeProblems(inspection.path() / kStoreFile, log), std::vector<std::string>{});

        // The program starts again on the store as the kill left it and runs to the end.
        const fs::path againFile = logs.path() / ("again" + std::to_string(attempts) + ".log");
        const DriverRun again = runDriver(folder.path(), againFile, seed + 1);
        const KillLog againLog = readKillLog(againFile);
        ASSERT_EQ(again.status, 0) << "the next start: " << describe(againLog);
        ASSERT_TRUE(againLog.ended);
        ASSERT_EQ(storeProblems(store, againLog), std::vector<std::string>{}) << "after the next start";
        // The kill moments follow the length of a whole run on this machine now.
        span = std::chrono::duration_cast<std::chrono::microseconds>(again.took).count();
    }
    std::cout << "kill points: " << killed << " (steps returned before the kill: " << fewestSteps << " to "
              << mostSteps << "; " << inSaves << " in a step that writes marks, " << hotJournals
              << " left a journal; " << ranOut << " runs ended before their kill moment); a whole run takes "
              << span / 1000 << " ms\n";
}

// Logout sends SIGTERM: the program ends as after Exit, with the answer ticked on the question on
// show (never moved away from) saved, the store sound, and the history folded into its file.
TEST(KillCampaign, SigtermMidQuestionSavesTheTickAndEndsCleanly)
{
    const fs::path base = campaignBase();
    TempDir folder(base), logs(base);
    copyRunFolder(NORVANE_RUN_QUON, folder.path());
    const fs::path logFile = logs.path() / "term.log";
    KillMoment moment;
    moment.signal = SIGTERM;
    moment.stepBegun = "AwaitSessionEnd"; // logged once the program waits with the tick unsaved
    const DriverRun run = runDriver(folder.path(), logFile, 7, moment, "session-end");
    const KillLog log = readKillLog(logFile);
    ASSERT_TRUE(run.killed) << describe(log);
    ASSERT_EQ(run.status, 0) << "the program did not end by itself after SIGTERM: " << describe(log);
    EXPECT_TRUE(log.ended) << describe(log);
    EXPECT_EQ(storeProblems(folder.path() / kStoreFile, log), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(folder.path() / (std::string(kStoreFile) + "-journal")));
    EXPECT_FALSE(fs::exists(folder.path() / "history.sqlite-wal"));
    Store history(folder.path() / "history.sqlite");
    EXPECT_EQ(history.rows("SELECT count(*) FROM attempts"), std::vector<std::string>{"1"});
}

} // namespace
} // namespace norvane::testing
