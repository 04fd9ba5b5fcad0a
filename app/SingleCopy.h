#pragma once
// One copy of a program per store: two copies on one file would overwrite each other's draw and
// marks. The lock is a file beside the store that dies with its process: a copy that was killed
// leaves a lock the next start recognises as stale and takes over.
#include <filesystem>
#include <memory>
#include <string>

class QLockFile;

namespace norvane::app {

class AppContext;

class SingleCopyLock {
public:
    // Tries to take the lock of `storeFileName` in `workDir`; never waits and never opens the store.
    SingleCopyLock(const std::filesystem::path& workDir, const std::string& storeFileName);
    ~SingleCopyLock();
    SingleCopyLock(const SingleCopyLock&) = delete;
    SingleCopyLock& operator=(const SingleCopyLock&) = delete;

    // True when a live copy holds the lock. A lock that cannot be made at all (a read-only
    // folder, say) is no other copy: the program starts, and the store tells its own problem.
    bool anotherCopyRuns() const { return anotherCopyRuns_; }
    bool held() const;

    static std::filesystem::path lockFile(const std::filesystem::path& workDir, const std::string& storeFileName);

private:
    std::unique_ptr<QLockFile> lock_;
    bool anotherCopyRuns_ = false;
};

// "Norvane is already running with the question bank file "quon09.mdb"."
std::string alreadyRunningMessage(const std::string& storeFileName);

// The start of a copy of the program: true when it may go on, holding `lock`; false after
// telling the candidate (one message) that another copy runs on the store.
bool mayStart(AppContext& context, const SingleCopyLock& lock);

} // namespace norvane::app
