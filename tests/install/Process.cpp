/*
 * Starts commands in child processes with an environment built from the test's own, minus the
 * display and data-home variables unless the caller sets them, and either waits for them to end or
 * keeps them running. launch is the shared core: environmentLines and pointers turn the requested
 * changes into an envp array, then the forked child changes folder, redirects its output and
 * execs. runToEnd waits for the child and reads back the two output files. Running keeps the
 * child's pid, which stillRunning, workingFolderOnceRunning and the destructor share, with reaped_
 * recording that waitpid has collected it so a collected pid is not signalled or waited on again.
 */
#include "tests/install/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace norvane::testing {

namespace fs = std::filesystem;

namespace {

// Example: changes {"PATH": "/x", "HOME": nullopt} drop the inherited PATH, HOME, DISPLAY,
// WAYLAND_DISPLAY, QT_QPA_PLATFORM and XDG_DATA_HOME lines, then append only "PATH=/x".
std::vector<std::string> environmentLines(const Environment& changes)
{
    // The four defaults are removals; an entry in `changes` overwrites its default, so a test can
    // give the child a display or data home on purpose.
    Environment merged{{"DISPLAY", std::nullopt},
                       {"WAYLAND_DISPLAY", std::nullopt},
                       {"QT_QPA_PLATFORM", std::nullopt},
                       {"XDG_DATA_HOME", std::nullopt}};
    for (const auto& [name, value] : changes)
        merged[name] = value;
    std::vector<std::string> lines;
    for (char** e = environ; *e; ++e) {
        const std::string line = *e;
        // The name is the text before the first '='; a line with no '=' is compared whole.
        if (!merged.count(line.substr(0, line.find('='))))
            lines.push_back(line);
    }
    // The map is sorted, so the added lines come after the inherited ones in name order.
    for (const auto& [name, value] : merged)
        if (value)
            lines.push_back(name + "=" + *value);
    return lines;
}

// The pointers point into `texts`, which must outlive the result and not be resized; the closing
// nullptr is the terminator exec expects.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> out;
    for (std::string& t : texts)
        out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

// Forks and execs; the child moves to `folder` and sends its output to the given files.
pid_t launch(std::vector<std::string> command, const Environment& environment, const fs::path& folder,
             const fs::path& out, const fs::path& err)
{
    // Everything the child needs is built before fork, so after it the child only changes folder,
    // opens files and execs.
    std::vector<std::string> lines = environmentLines(environment);
    std::vector<char*> argv = pointers(command);
    std::vector<char*> envp = pointers(lines);
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // 126 marks a child that could not be set up and 127 a command that could not be started, as a
    // shell reports them; runToEnd passes them on as the exit code.
    if (!folder.empty() && ::chdir(folder.c_str()) != 0)
        ::_exit(126);
    // Truncating means each run's files hold only that run's output.
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (outFd < 0 || errFd < 0)
        ::_exit(126);
    ::dup2(outFd, 1);
    ::dup2(errFd, 2);
    // The command is looked up on the PATH of the environment it gets, as a desktop does.
    environ = envp.data();
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

Finished runToEnd(const std::vector<std::string>& command, const Environment& environment, const fs::path& folder,
                  const fs::path& scratch)
{
    // `scratch` must already exist, or the child cannot open these files and ends with 126.
    const fs::path out = scratch / "stdout.txt";
    const fs::path err = scratch / "stderr.txt";
    const pid_t pid = launch(command, environment, folder, out, err);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Finished finished;
    // A child ended by a signal is reported the way a shell reports it: SIGKILL (9) gives 137.
    finished.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    finished.out = readAll(out);
    finished.err = readAll(err);
    return finished;
}

Running::Running(const std::vector<std::string>& command, const Environment& environment, const fs::path& err)
{
    // An empty folder skips the chdir, so the child starts in the test's working folder; its
    // standard output is discarded.
    pid_ = launch(command, environment, {}, "/dev/null", err);
}

Running::~Running()
{
    // Only a started, not yet collected child is killed; the wait afterwards keeps it from
    // lingering as a zombie.
    if (pid_ > 0 && !reaped_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool Running::stillRunning()
{
    if (reaped_)
        return false;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child runs and its pid once it has ended and been
    // collected.
    if (::waitpid(pid_, &status, WNOHANG) == pid_)
        reaped_ = true;
    return !reaped_;
}

std::optional<fs::path> Running::workingFolderOnceRunning(const fs::path& executable)
{
    // Polls every 20 ms for up to 20 seconds; the exe link changes when the child execs another
    // program, so this waits for the one asked for, which must match the path /proc shows exactly.
    const fs::path proc = fs::path("/proc") / std::to_string(pid_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && stillRunning()) {
        std::error_code ec;
        const fs::path exe = fs::read_symlink(proc / "exe", ec);
        if (!ec && exe == executable) {
            const fs::path cwd = fs::read_symlink(proc / "cwd", ec);
            // The process may end between the two reads; a failed read just leads to another round
            // of the loop.
            if (!ec)
                return cwd;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

} // namespace norvane::testing
