/*
 * Writes a kill driver's side log and reads it back into what the store must hold. The writer
 * turns each call into one text line and returns only after the line is written whole and flushed
 * by fdatasync, so a line in the log means its step was reached. readKillLog replays the lines in
 * order. A "try" line builds a candidate copy of the saved marks with that step's change, and the
 * matching "done" line commits it. A candidate left without its "done" becomes the in-flight
 * state.
 */
#include "tests/reliability/KillLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace norvane::testing {

// One character per mark, in array order: {false, true, true, false} gives "0110".
std::string marksText(const Marks& marks)
{
    std::string out;
    for (bool m : marks)
        out += m ? '1' : '0';
    return out;
}

KillLogWriter::KillLogWriter(const std::filesystem::path& file)
    : fd_(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644))
{
    if (fd_ < 0)
        throw std::system_error(errno, std::generic_category(), file.string());
}

KillLogWriter::~KillLogWriter()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void KillLogWriter::write(const std::string& line)
{
    const std::string text = line + "\n";
    std::size_t written = 0;
    // ::write may write only part of the line or be interrupted, so the loop resumes from the
    // count written so far and retries on EINTR.
    while (written < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw std::system_error(errno, std::generic_category(), "writing the kill log");
        written += static_cast<std::size_t>(n);
    }
    // The line is a promise to the parent: it reaches the disk before the next step starts.
    if (::fdatasync(fd_) != 0)
        throw std::system_error(errno, std::generic_category(), "syncing the kill log");
}

void KillLogWriter::begin(int step, const std::string& name)
{
    write("try " + std::to_string(step) + " " + name);
}

void KillLogWriter::begin(int step, const std::string& name, int bank, long id, const Marks& marks)
{
    write("try " + std::to_string(step) + " " + name + " " + std::to_string(bank) + " " + std::to_string(id) + " " +
          marksText(marks));
}

void KillLogWriter::beginReset(int step, const std::string& name, int bank)
{
    write("try " + std::to_string(step) + " " + name + " reset " + std::to_string(bank));
}

void KillLogWriter::done(int step) { write("done " + std::to_string(step)); }
void KillLogWriter::end() { write("end"); }
void KillLogWriter::fail(const std::string& reason) { write("fail " + reason); }

// A file that cannot be opened reads as no lines and gives an empty KillLog.
KillLog readKillLog(const std::filesystem::path& file)
{
    KillLog log;
    std::ifstream in(file);
    std::string line;
    // What the latest step begun would leave, until its done line.
    std::optional<KillLog::MarksByQuestion> begun;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "try") {
            int step = 0;
            std::string name, what;
            // Each try drops any candidate left by an earlier try that had no done line.
            begun.reset();
            ++log.stepsBegun;
            // A plain "try <n> <step>" has no third word, so it counts only toward stepsBegun and
            // leaves no candidate.
            if (!(words >> step >> name >> what))
                continue;
            if (what == "reset") {
                int bank = 0;
                words >> bank;
                // A reset keeps the bank's questions in the map, with all four marks false.
                begun = log.saved;
                for (auto& [question, marks] : *begun)
                    if (question.first == bank)
                        marks = Marks{};
                continue;
            }
            long id = 0;
            std::string marks;
            // A marks word that is not exactly four characters makes the line count as begun but
            // not as a save. For example, "try 3 save 2 17 0110" gives question {2, 17} the marks
            // {false, true, true, false} over a copy of saved.
            if (words >> id >> marks && marks.size() == 4) {
                Marks m{};
                for (int k = 0; k < 4; ++k)
                    m[k] = marks[k] == '1';
                begun = log.saved;
                (*begun)[{std::stoi(what), id}] = m;
                ++log.savesBegun;
            }
        } else if (kind == "done") {
            // A done after a try with no candidate (a plain step) leaves saved as it was.
            if (begun)
                log.saved = *begun;
            begun.reset();
            ++log.stepsDone;
        } else if (kind == "end") {
            log.ended = true;
        } else if (kind == "fail") {
            // Takes the rest of the line after the word "fail".
            std::getline(words, log.failure);
        }
    }
    // Empty unless the last try had no done line after it.
    log.inFlight = std::move(begun);
    return log;
}

} // namespace norvane::testing
