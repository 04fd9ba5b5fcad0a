#pragma once
// The side file a kill driver keeps of its run, and what a killed run's log promises about the
// store. Before each step the driver writes "try <n> <step>", with the marks on show when the
// step saves them ("try <n> <step> <bank> <id> <marks>"); after the step returned, "done <n>";
// after the last step, "end". Every line is on the disk before the driver goes on, so a line in
// the log is a step that was begun (try) or returned (done).
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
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
    // The marks each question had after the last save that returned.
    std::map<Question, Marks> saved;
    // A save that was begun and never returned: its question may hold these marks or the saved ones.
    std::optional<std::pair<Question, Marks>> inFlight;
    int stepsBegun = 0;
    int savesBegun = 0;
    int stepsDone = 0;
    bool ended = false;
    std::string failure; // a driver's own "fail" line

    // The marks the question may hold: the saved ones, or the ones of a save in flight.
    std::set<std::string> allowed(const Question& q) const;
};

KillLog readKillLog(const std::filesystem::path& file);

} // namespace norvane::testing
