#pragma once
// Writes zip packages for tests, hostile ones included (entries named with "..", absolute
// paths, symbolic links), which a well-behaved writer would never make.
#include <zip.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvane::interchange::testing {

struct ZipEntry {
    std::string name;
    std::string bytes;
    bool link = false; // stored as a symbolic link whose target is `bytes`
};

inline void writeZipFixture(const std::filesystem::path& file, const std::vector<ZipEntry>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create " + file.string());
    for (const ZipEntry& e : entries) {
        zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_OVERWRITE);
        if (index < 0)
            throw std::runtime_error("cannot add " + e.name);
        if (e.link)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace norvane::interchange::testing

namespace norvane::interchange::testing {

// Makes an entry claim to unpack to `size` bytes, in its local header and the central
// directory, as a zip bomb lies about its sizes.
inline void patchDeclaredSize(const std::filesystem::path& file, const std::string& entry, std::uint32_t size)
{
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            bytes[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    const auto get16 = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at]))
            | static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    // Local headers ("PK\3\4": size at 22, name at 30) and central ones ("PK\1\2": 24, 46).
    for (const auto& [signature, sizeAt, nameLengthAt, nameAt] :
         {std::tuple<std::string, std::size_t, std::size_t, std::size_t>{std::string("PK\x03\x04", 4), 22, 26, 30},
          std::tuple<std::string, std::size_t, std::size_t, std::size_t>{std::string("PK\x01\x02", 4), 24, 28, 46}})
        for (std::size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 1))
            if (at + nameAt <= bytes.size() && bytes.compare(at + nameAt, get16(at + nameLengthAt), entry) == 0
                && get16(at + nameLengthAt) == entry.size())
                put32(at + sizeAt, size);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace norvane::interchange::testing
