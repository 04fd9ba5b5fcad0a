#pragma once
// The one-copy lock of a store: an advisory lock (flock) on "<store>.lock" beside the store,
// held on an open descriptor for the life of its holder. The kernel lets it go when the holder
// ends, however it ends, so no lock outlives its process and none is ever stale; the file itself
// is empty and means nothing without a holder. Taking it never syncs the disk.
#include <filesystem>
#include <string>

namespace norvane::app {

std::filesystem::path storeLockFile(const std::filesystem::path& folder, const std::string& storeFileName);

class StoreLock {
public:
    enum class State {
        Held,          // this process holds the lock
        HeldElsewhere, // a live process holds it
        Unavailable,   // no lock file can be opened or made (a read-only folder, say)
    };

    // Tries once to take the lock of `storeFileName` in `folder`; never waits, never opens the
    // store. The descriptor is closed on exec, so a program started from here does not hold it.
    StoreLock(const std::filesystem::path& folder, const std::string& storeFileName);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

// True when a live process holds the lock of the store in `folder`. Makes no file.
bool storeInUse(const std::filesystem::path& folder, const std::string& storeFileName);

} // namespace norvane::app
