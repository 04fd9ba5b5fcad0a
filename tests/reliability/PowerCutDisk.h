#pragma once
// The same power cut for files written outside SQLite. RecordingDisk carries out a writer's
// steps on the real disk (store::DiskSteps) and keeps them; treesAfterCut works out what the
// disk can hold under a folder when the power goes after any number of them.
//
// The model, as a journaling file system behaves at its weakest: a file's bytes are on the disk
// only once it is synced (a file made and never synced is found empty); changes to folders
// (made, renamed, swapped, removed) reach the disk in the order they were made, any number of
// them, but all of them once a folder is synced.
#include "store/DiskSteps.h"

#include <map>
#include <string>
#include <vector>

namespace norvane::testing {

struct DiskStep {
    enum class Kind { Write, MakeFolder, SyncFile, SyncFolder, Rename, Exchange, Remove };
    Kind kind;
    std::filesystem::path a;
    std::filesystem::path b;
    std::string bytes; // Write (and a copy): what the new file holds
};

class RecordingDisk : public store::DiskSteps {
public:
    void write(const std::filesystem::path& file, std::string_view bytes, bool privately) override;
    void copy(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void makeFolder(const std::filesystem::path& folder) override;
    void syncFile(const std::filesystem::path& file) override;
    void syncFolder(const std::filesystem::path& folder) override;
    void rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool exchange(const std::filesystem::path& a, const std::filesystem::path& b) override;
    void remove(const std::filesystem::path& path) override;

    std::vector<DiskStep> steps;
    bool canExchange = true; // false: as a file system without the swap

private:
    store::PosixDisk real_;
};

// A folder's content: path relative to it, with "/" after a folder's, to a file's bytes.
using Tree = std::map<std::string, std::string>;
Tree treeOf(const std::filesystem::path& root);

// Every tree the disk can hold under `root` (whose content before the steps was `before`) when
// the power goes after the first `done` steps.
std::vector<Tree> treesAfterCut(const Tree& before, const std::filesystem::path& root,
                                const std::vector<DiskStep>& steps, size_t done);

// The part of a tree under `folder` (relative), with paths relative to it; empty when absent.
Tree subtree(const Tree& tree, const std::string& folder);

} // namespace norvane::testing
