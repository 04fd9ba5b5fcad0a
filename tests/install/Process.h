#pragma once
// Programs started as a desktop or a shell would start them: a chosen environment (never the
// test's display), output kept, and a running program's working folder and executable seen
// through /proc.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace norvane::testing {

// Variables to set; an empty optional removes the variable. DISPLAY, WAYLAND_DISPLAY,
// QT_QPA_PLATFORM and XDG_DATA_HOME are always removed unless set here.
using Environment = std::map<std::string, std::optional<std::string>>;

struct Finished {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the command to its end in `folder`; output goes through files in `scratch`.
Finished runToEnd(const std::vector<std::string>& command, const Environment& environment,
                  const std::filesystem::path& folder, const std::filesystem::path& scratch);

// A program left running; killed and reaped when this goes.
class Running {
public:
    // Its error output goes to `err`.
    Running(const std::vector<std::string>& command, const Environment& environment,
            const std::filesystem::path& err = "/dev/null");
    ~Running();
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    // Waits (up to a few seconds) until the process runs `executable`, then gives its working
    // folder; nothing when it ended or never got there.
    std::optional<std::filesystem::path> workingFolderOnceRunning(const std::filesystem::path& executable);
    bool stillRunning();

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
};

} // namespace norvane::testing
