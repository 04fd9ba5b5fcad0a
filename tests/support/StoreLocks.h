#pragma once
// Other programs on the store file, as tests need them: one that holds a read lock (a reader
// in the middle of a read), and a way to take away root's right to write any file, so that a
// file marked read-only is read-only to the code under test too.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace norvane::testing {

// Holds a shared (read) lock on the store until destroyed: no other connection can commit.
class HeldReadLock {
public:
    explicit HeldReadLock(const std::filesystem::path& file);
    ~HeldReadLock();
    HeldReadLock(const HeldReadLock&) = delete;
    HeldReadLock& operator=(const HeldReadLock&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// While alive, this thread obeys file permissions even when running as root (the capability
// that overrides them is lowered, and raised again on destruction).
class ObeyFilePermissions {
public:
    ObeyFilePermissions();
    ~ObeyFilePermissions();
    ObeyFilePermissions(const ObeyFilePermissions&) = delete;
    ObeyFilePermissions& operator=(const ObeyFilePermissions&) = delete;

private:
    bool lowered_ = false;
};

// Marks the file read-only for everyone.
void makeReadOnly(const std::filesystem::path& file);

// A store that fails while the object `hold` returns lives, for tests of a step that must get
// over it: the file locked by another program, or moved away (and put back when it goes).
struct HeldStoreFault {
    const char* name;
    const char* told; // what the candidate's message says
    std::function<std::shared_ptr<void>(const std::filesystem::path& file)> hold;
};
const std::vector<HeldStoreFault>& heldStoreFaults();

} // namespace norvane::testing
