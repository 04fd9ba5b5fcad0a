#pragma once
// The score history: an SQLite file of its own, "history.sqlite", in the program's working
// folder beside the store (never inside it, so an upgrade may replace the store). Every scored
// attempt is one transaction. The file carries its layout version in user_version; a file from
// a newer program is written through the columns this one knows, so the newer columns and
// tables are kept as they are.
//
// Two tables are kept up at every append so the History window reads them without counting:
// the times each question was answered wrongly, and each category's running totals.
//
// Appending commits with one sync of the write-ahead log and leaves the log in place; reading
// the history (and the program's end) folds the log back into the file.
#include "history/Attempt.h"
#include "store/FileFailure.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvane::history {

inline constexpr const char* kHistoryFileName = "history.sqlite";
inline constexpr int kHistoryVersion = 1;

// A history that could not be read or written: names the file and says why. A file that is
// damaged or is not a score history at all is `damaged()`: it may be set aside.
class HistoryError : public std::runtime_error {
public:
    // `why`: the engine's or system's own words; `failure`: what they amount to. `reason`, when
    // given, is told in place of the failure's usual words.
    HistoryError(std::filesystem::path file, const std::string& why, store::FileFailure failure,
                 std::string reason = {});
    const std::filesystem::path& file() const noexcept { return file_; }
    const std::string& why() const noexcept { return why_; }
    store::FileFailure failure() const noexcept { return failure_; }
    bool damaged() const noexcept { return failure_ == store::FileFailure::Damaged; }
    // What to tell the candidate: "the disk is full", "it is not a score history", ...
    std::string reason() const;

private:
    std::filesystem::path file_;
    std::string why_;
    store::FileFailure failure_;
    std::string reason_;
};

struct MissedQuestion {
    int exam = 0;
    std::int64_t questionId = 0;
    int timesWrong = 0;
    std::string category;
};

struct CategoryTrend {
    int category = 0;
    std::string description;
    int latestQuestions = 0;
    int latestPercent = 0;
    int earlierQuestions = 0;   // summed over the earlier attempts; 0 when there are none
    double earlierPercent = 0;  // correct over questions of the earlier attempts
    bool hasEarlier = false;
};

struct ScorePoint {
    int exam = 0;
    int score = 0;
    bool practice = false; // drawn apart from the exams' line and pass mark
};

// What the History window shows first, read without loading every row: the table's first
// page, the figures of the summary line, the categories and the most missed questions. The
// score chart's points come apart (readScores), after the window is on screen.
struct HistoryOverview {
    std::vector<Attempt> newest;            // newest first, without per-category or per-question rows
    std::size_t attempts = 0;               // every attempt of the program
    int bestScore = 0;                      // of every attempt, practice included
    std::vector<CategoryTrend> categories;  // weakest latest first
    std::vector<MissedQuestion> mostMissed; // answered wrongly three times or more, most first
    std::size_t attemptCount() const { return attempts; }
};

// One program's whole history.
struct HistorySummary {
    std::vector<Attempt> attempts;        // oldest first, without per-question rows
    std::vector<CategoryTrend> categories; // weakest latest first
    std::vector<MissedQuestion> mostMissed; // answered wrongly three times or more, most first
};

class HistoryFile {
public:
    explicit HistoryFile(std::filesystem::path workDir);
    const std::filesystem::path& path() const { return path_; }

    // Keeps the attempt in one transaction; its id is set. HistoryError when it could not be
    // kept (the file unchanged); a damaged file says so through HistoryError::damaged.
    void append(Attempt& attempt);
    // Moves a damaged file (with its log) aside under a free name beside it; the name it got.
    std::filesystem::path setAside();

    // One program's attempts with their categories, or an empty summary when there is no file.
    HistorySummary read(const std::string& program, int missedAtLeast = 3);
    // The History window's first view: the newest `newestRows` attempts, the count and the best.
    HistoryOverview readOverview(const std::string& program, int newestRows, int missedAtLeast = 3);
    // What the score chart draws of every attempt, oldest first.
    std::vector<ScorePoint> readScores(const std::string& program);
    // Up to `count` attempts older than attempt `beforeId`, newest first: the table's next page.
    std::vector<Attempt> readOlder(const std::string& program, std::int64_t beforeId, int count);
    // Per-category rows of each attempt of the program, by attempt id ascending.
    std::vector<Attempt> readWithCategories(const std::string& program);
    // Empties the program's history in one transaction, then gives the space back to the disk.
    void clear(const std::string& program);
    // Folds the write-ahead log into the file, when there is one to fold.
    void fold();

private:
    std::filesystem::path path_;
};

} // namespace norvane::history
