#pragma once
// Bounds on what an imported file may make the reader hold, so that a hostile or broken file
// (a zip bomb, a huge picture, an entity expansion) is refused by name instead of filling memory.
#include <cstddef>

namespace norvane::interchange {

struct Limits {
    std::size_t maxFileBytes = 64u << 20;      // one text or XML file as read
    std::size_t maxPictureBytes = 16u << 20;   // one picture, decoded
    std::size_t maxPackageEntries = 20000;     // entries in a zip package
    std::size_t maxUnpackedBytes = 512u << 20; // all entries of a package, uncompressed
    std::size_t maxItems = 100000;             // items in one file
};

} // namespace norvane::interchange
