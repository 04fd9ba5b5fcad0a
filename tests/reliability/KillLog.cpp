#include "tests/reliability/KillLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace norvane::testing {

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

void KillLogWriter::done(int step) { write("done " + std::to_string(step)); }
void KillLogWriter::end() { write("end"); }
void KillLogWriter::fail(const std::string& reason) { write("fail " + reason); }

std::set<std::string> KillLog::allowed(const Question& q) const
{
    std::set<std::string> out;
    if (const auto it = saved.find(q); it != saved.end())
        out.insert(marksText(it->second));
    if (inFlight && inFlight->first == q)
        out.insert(marksText(inFlight->second));
    return out;
}

KillLog readKillLog(const std::filesystem::path& file)
{
    KillLog log;
    std::ifstream in(file);
    std::string line;
    // The save begun by the latest try, until its done line.
    std::optional<std::pair<KillLog::Question, Marks>> begun;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "try") {
            int step = 0;
            std::string name, marks;
            int bank = 0;
            long id = 0;
            begun.reset();
            ++log.stepsBegun;
            if (words >> step >> name >> bank >> id >> marks && marks.size() == 4) {
                Marks m{};
                for (int k = 0; k < 4; ++k)
                    m[k] = marks[k] == '1';
                begun = std::make_pair(KillLog::Question{bank, id}, m);
                ++log.savesBegun;
            }
        } else if (kind == "done") {
            if (begun)
                log.saved[begun->first] = begun->second;
            begun.reset();
            ++log.stepsDone;
        } else if (kind == "end") {
            log.ended = true;
        } else if (kind == "fail") {
            std::getline(words, log.failure);
        }
    }
    log.inFlight = begun;
    return log;
}

} // namespace norvane::testing
