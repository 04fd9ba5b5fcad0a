#pragma once
// One copy of a program per store: two copies on one file would overwrite each other's draw and
// marks. The lock is an advisory lock the kernel holds for the process (app/StoreLock.h): it
// goes with its process however that ends, so a killed copy never blocks the next start.
#include "app/StoreLock.h"

#include <filesystem>
#include <string>

namespace norvane::app {

class AppContext;

class SingleCopyLock {
public:
    // Tries to take the lock of `storeFileName` in `workDir`; never waits and never opens the store.
    SingleCopyLock(const std::filesystem::path& workDir, const std::string& storeFileName);

    // True when a live copy holds the lock. A lock that cannot be made at all (a read-only
    // folder without a lock file, say) is no other copy: the program starts, and the store tells
    // its own problem.
    bool anotherCopyRuns() const { return lock_.state() == StoreLock::State::HeldElsewhere; }
    bool held() const { return lock_.state() == StoreLock::State::Held; }

    static std::filesystem::path lockFile(const std::filesystem::path& workDir, const std::string& storeFileName);

private:
    StoreLock lock_;
};

// "Norvane is already running with the question bank file "quon09.mdb"."
std::string alreadyRunningMessage(const std::string& storeFileName);

// The start of a copy of the program: true when it may go on, holding `lock`; false after
// telling the candidate (one message) that another copy runs on the store.
bool mayStart(AppContext& context, const SingleCopyLock& lock);

} // namespace norvane::app
