#pragma once
// Putting files in place so that a power cut leaves the old file or the new one, never a mix:
// the new bytes go to a file of their own beside the target, which is synced, renamed over the
// target, and then its folder synced (the rename is on the disk only once the folder is).
//
// The disk is reached through DiskSteps, one call a step, so that a test can record the steps
// and work out what the disk holds if the power goes between any two of them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace norvane::store {

class DiskSteps {
public:
    virtual ~DiskSteps() = default;
    // A new file holding `bytes` (private to the user: 0600 when `privately`), not yet synced.
    virtual void write(const std::filesystem::path& file, std::string_view bytes, bool privately) = 0;
    // A new file holding `from`'s bytes, not yet synced.
    virtual void copy(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual void makeFolder(const std::filesystem::path& folder) = 0;
    // The file's bytes are on the disk.
    virtual void syncFile(const std::filesystem::path& file) = 0;
    // The folder's entries (files made, renamed or removed in it) are on the disk.
    virtual void syncFolder(const std::filesystem::path& folder) = 0;
    virtual void rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Swaps two entries in one step, so that neither name is ever missing; false when the file
    // system cannot (the caller then renames one at a time).
    virtual bool exchange(const std::filesystem::path& a, const std::filesystem::path& b) = 0;
    // A file, or a folder with everything in it; nothing when it is not there.
    virtual void remove(const std::filesystem::path& path) = 0;
};

// The real disk; every failure is a std::filesystem::filesystem_error naming the path.
class PosixDisk : public DiskSteps {
public:
    void write(const std::filesystem::path& file, std::string_view bytes, bool privately) override;
    void copy(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void makeFolder(const std::filesystem::path& folder) override;
    void syncFile(const std::filesystem::path& file) override;
    void syncFolder(const std::filesystem::path& folder) override;
    void rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool exchange(const std::filesystem::path& a, const std::filesystem::path& b) override;
    void remove(const std::filesystem::path& path) override;
};

// Puts `bytes` in place as `target` through a synced file beside it (".NAME.new-PID"), renamed
// over it, and the folder synced. Nothing when all went well; otherwise the reason, in the
// system's words, and `target` is as it was.
std::optional<std::string> replaceFile(const std::filesystem::path& target, std::string_view bytes,
                                       DiskSteps& disk, bool privately = false);
std::optional<std::string> replaceFile(const std::filesystem::path& target, std::string_view bytes);

// Syncs every file and folder under `folder` and the folder itself, deepest first.
void syncTree(const std::filesystem::path& folder, DiskSteps& disk);

} // namespace norvane::store
