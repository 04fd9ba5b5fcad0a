#pragma once
// The side file a kill driver keeps of its run, and what a killed run's log promises about the
// store. Before each step the driver writes "try <n> <step>", with the marks on show when the
// step saves them ("try <n> <step> <bank> <id> <marks>") or the bank when it clears a bank's
// marks ("try <n> <step> reset <bank>"); after the step returned, "done <n>"; after the last
// step, "end". Every line is on the disk before the driver goes on, so a line in
// the log is a step that was begun (try) or returned (done).
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace norvane::testing {

using Marks = std::array<bool, 4>;
std::string marksText(const Marks& marks); // "0110"

class KillLogWriter {
public:
    explicit KillLogWriter(const std::filesystem::path& file);
    ~KillLogWriter();
    KillLogWriter(const KillLogWriter&) = delete;
    KillLogWriter& operator=(const KillLogWriter&) = delete;

    // The save fields are given for a step that writes the marks on show.
    void begin(int step, const std::string& name);
    void begin(int step, const std::string& name, int bank, long id, const Marks& marks);
    // For a step that clears every mark of the bank.
    void beginReset(int step, const std::string& name, int bank);
    void done(int step);
    void end();
    void fail(const std::string& reason);

private:
    void write(const std::string& line);
    int fd_ = -1;
};

// What the store must hold after a run that may have been killed anywhere.
struct KillLog {
    using Question = std::pair<int, long>; // bank, ID
    using MarksByQuestion = std::map<Question, Marks>;
    // The marks of each question the run saved, after the last step that returned.
    MarksByQuestion saved;
    // After a step that was begun and never returned, had it returned: the store holds these
    // marks or the saved ones, all of one or all of the other.
    std::optional<MarksByQuestion> inFlight;
    int stepsBegun = 0;
    int savesBegun = 0;
    int stepsDone = 0;
    bool ended = false;
    std::string failure; // a driver's own "fail" line
};

KillLog readKillLog(const std::filesystem::path& file);

} // namespace norvane::testing
