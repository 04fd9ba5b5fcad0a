#pragma once
// Zip packages through libzip, for untrusted input: an entry named with "..", an absolute path,
// a drive or backslashes, or stored as a link, is refused by name and never read; every read is
// bounded by what the entry declares, the limits, and the bytes it really unpacks to (a zip bomb
// that lies about its sizes stops at the bound). Nothing is ever extracted to disk.
#include "interchange/Limits.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace norvane::interchange {

class ZipReader {
public:
    struct Entry {
        std::string name;
        std::uint64_t declaredSize = 0;
        std::string refusal; // why the entry may not be read; empty when it may
    };

    // Opens the package; on failure returns null with the reason.
    static std::unique_ptr<ZipReader> open(const std::filesystem::path& zip, const Limits& limits,
                                           std::string& reason);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(const std::string& name) const;

    // Reads an entry of at most `limit` bytes. Returns false with the reason (naming the entry)
    // when it is missing, refused, larger than the limit, or the package's total would pass
    // its bound.
    bool read(const std::string& name, std::size_t limit, std::string& bytes, std::string& reason);

private:
    ZipReader(void* archive, const Limits& limits) : archive_(archive), limits_(limits) {}
    void* archive_;
    Limits limits_;
    std::vector<Entry> entries_;
    std::map<std::string, std::uint64_t> indexOf_;    // the archive's own index of each entry
    std::map<std::string, std::size_t> position_;     // its place in entries_
    std::uint64_t unpacked_ = 0;
};

// A path inside a package, resolved from the folder of `from` (an entry's name) and a relative
// reference (percent-encoded, "../" allowed while it stays inside). Empty when it leaves the
// package or is absolute.
std::string resolveInPackage(const std::string& from, const std::string& reference);

// Writes the entries as a new zip file (replacing any). Throws std::runtime_error with the reason.
void writeZip(const std::filesystem::path& zip, const std::vector<std::pair<std::string, std::string>>& entries);

} // namespace norvane::interchange
