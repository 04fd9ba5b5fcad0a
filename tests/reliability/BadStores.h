#pragma once
// The table of bad store files every point that opens the store is run against: each case
// turns a sound store in a folder into a bad one. A later point (the score sheet, Exit) is
// one more entry in the points of BadStoreTest.cpp; the cases stay as they are.
#include "tests/reliability/FaultyVfs.h"

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace norvane::testing {

// A child process that holds an exclusive lock on a store file until it is dropped.
class StoreLockHolder {
public:
    explicit StoreLockHolder(const std::filesystem::path& file);
    ~StoreLockHolder();
    StoreLockHolder(const StoreLockHolder&) = delete;
    StoreLockHolder& operator=(const StoreLockHolder&) = delete;

private:
    pid_t child_ = -1;
};

struct BadStoreSetup {
    std::filesystem::path dir;
    std::string fileName;
    FaultyVfs& vfs;
    std::unique_ptr<StoreLockHolder> holder; // for the locked case

    std::filesystem::path file() const { return dir / fileName; }
};

struct BadStoreCase {
    std::string name;
    std::function<void(BadStoreSetup&)> make;
    // What the message says is wrong, besides naming the file.
    std::string problem;
    // The store reads as well as a sound one (a read-only file or folder): a point that only
    // reads goes on without a message; one that writes tells the problem.
    bool readable = false;
};

const std::vector<BadStoreCase>& badStoreCases();

// Everything in a folder, with each file's bytes, to see that nothing changed or appeared.
struct FolderEntry {
    std::string name;
    std::string bytes;
    bool operator==(const FolderEntry&) const = default;
    bool operator<(const FolderEntry& other) const;
};
// Names the file with its size and a hash, not its bytes, when a test reports a difference.
std::ostream& operator<<(std::ostream& out, const FolderEntry& entry);
using FolderImage = std::vector<FolderEntry>;
FolderImage folderImage(const std::filesystem::path& dir);

} // namespace norvane::testing
