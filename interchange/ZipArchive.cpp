/*
 * Reads and writes zip packages through libzip. ZipReader::open lists each file entry once,
 * recording its archive index, its declared size and any refusal drawn from its name or Unix link
 * mode. read works from that list, so an unknown or refused name is never opened. Each read is
 * checked against its own limit and against a running total of unpacked bytes kept across all
 * reads of one reader. It stops as soon as the real bytes pass the limit or the declared size.
 * resolveInPackage turns references between entries into entry names, and writeZip builds a
 * package from pairs of names and bytes.
 */
#include "interchange/ZipArchive.h"

#include "interchange/XmlReading.h"

#include <zip.h>

#include <sys/stat.h>

#include <stdexcept>

namespace norvane::interchange {

namespace {

// The header keeps the archive as void*, so each use casts it back here.
zip_t* z(void* archive) { return static_cast<zip_t*>(archive); }

// Splits on every '/' and keeps empty pieces: "a//b/" gives "a", "", "b", "". An empty path gives
// one empty piece, so the result is never empty.
std::vector<std::string> segments(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// Why an entry's name may not be used, or empty.
std::string nameRefusal(const std::string& name)
{
    if (name.empty())
        return "an entry has no name";
    // The second check catches a drive such as "C:x", and also any other name whose second
    // character is a colon.
    if (name[0] == '/' || (name.size() > 1 && name[1] == ':'))
        return "entry " + name + " has an absolute path";
    if (name.find('\\') != std::string::npos)
        return "entry " + name + " names its folders with backslashes";
    // Only a whole ".." segment is refused; names such as "a..b" or "..." pass.
    for (const std::string& part : segments(name))
        if (part == "..")
            return "entry " + name + " reaches outside the package with \"..\"";
    return {};
}

} // namespace

std::unique_ptr<ZipReader> ZipReader::open(const std::filesystem::path& zip, const Limits& limits,
                                           std::string& reason)
{
    int error = 0;
    zip_t* archive = zip_open(zip.c_str(), ZIP_RDONLY, &error);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        reason = std::string("not a readable zip package: ") + zip_error_strerror(&e);
        zip_error_fini(&e);
        return nullptr;
    }
    // The reader owns the archive from here, so the early return below discards it through the
    // destructor.
    std::unique_ptr<ZipReader> reader(new ZipReader(archive, limits));
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // A negative count is a libzip failure, and it is refused just like a count that is too large.
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxPackageEntries) {
        reason = "the package holds " + std::to_string(count) + " entries; at most "
            + std::to_string(limits.maxPackageEntries) + " are read";
        return nullptr;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // An entry libzip cannot describe or name is left out, so it later reads as not in the
        // package.
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            continue;
        Entry entry;
        entry.name = st.name;
        // Without a known size the declared size is 0, so read refuses such an entry as soon as it
        // unpacks to any byte.
        entry.declaredSize = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        if (!entry.name.empty() && entry.name.back() == '/')
            continue; // a folder
        entry.refusal = nameRefusal(entry.name);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // For a Unix-made entry, the high 16 bits of the external attributes hold the file mode,
        // and its type bits mark a symbolic link.
        if (entry.refusal.empty()
            && zip_file_get_external_attributes(archive, static_cast<zip_uint64_t>(i), 0, &system, &attributes) == 0
            && system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK)
            entry.refusal = "entry " + entry.name + " is a symbolic link";
        // Refused entries are still listed, so read reports their refusal rather than a missing
        // entry. With duplicate names, emplace keeps the first index and position, while entries_
        // lists both.
        reader->indexOf_.emplace(entry.name, static_cast<std::uint64_t>(i));
        reader->position_.emplace(entry.name, reader->entries_.size());
        reader->entries_.push_back(std::move(entry));
    }
    return reader;
}

ZipReader::~ZipReader() { zip_discard(z(archive_)); }

const ZipReader::Entry* ZipReader::find(const std::string& name) const
{
    const auto at = position_.find(name);
    return at == position_.end() ? nullptr : &entries_[at->second];
}

bool ZipReader::read(const std::string& name, std::size_t limit, std::string& bytes, std::string& reason)
{
    const Entry* entry = find(name);
    if (!entry) {
        reason = "entry " + name + " is not in the package";
        return false;
    }
    if (!entry->refusal.empty()) {
        reason = entry->refusal;
        return false;
    }
    const std::string tooLarge = "entry " + name + " unpacks to more than " + std::to_string(limit) + " bytes";
    if (entry->declaredSize > limit) {
        reason = tooLarge;
        return false;
    }
    // Example: with maxUnpackedBytes 1000 and 800 already unpacked, an entry declaring 300 is
    // refused before it is opened.
    if (unpacked_ + entry->declaredSize > limits_.maxUnpackedBytes) {
        reason = "entry " + name + " would take the package past " + std::to_string(limits_.maxUnpackedBytes)
            + " unpacked bytes";
        return false;
    }
    zip_file_t* file = zip_fopen_index(z(archive_), indexOf_.at(name), 0);
    if (!file) {
        reason = "entry " + name + " cannot be read: " + zip_strerror(z(archive_));
        return false;
    }
    // Read no further than the bound, whatever the entry declared.
    bytes.clear();
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            reason = "entry " + name + " cannot be read: " + zip_file_strerror(file);
            ok = false;
            break;
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        // Checked after each chunk of up to 64 KiB, so bytes can pass the bound by less than one
        // chunk before the read stops. An entry declaring 500 bytes that unpacks to a million
        // stops after its first 64 KiB.
        if (bytes.size() > limit || bytes.size() > entry->declaredSize) {
            reason = bytes.size() > limit ? tooLarge
                                          : "entry " + name + " unpacks to more bytes than it declares";
            ok = false;
            break;
        }
    }
    zip_fclose(file);
    // Bytes unpacked here count toward the total even when the read fails, because they are added
    // before bytes is cleared.
    unpacked_ += bytes.size();
    if (!ok)
        bytes.clear();
    return ok;
}

std::string resolveInPackage(const std::string& from, const std::string& reference)
{
    // Any colon or backslash is refused, so a scheme such as "http:" or a drive never resolves.
    const std::string decoded = percentDecoded(reference);
    if (decoded.empty() || decoded[0] == '/' || decoded.find(':') != std::string::npos
        || decoded.find('\\') != std::string::npos)
        return {};
    std::vector<std::string> parts = segments(from);
    // segments never returns an empty list, so this leaves only the folders above from.
    parts.pop_back(); // the file itself
    for (const std::string& part : segments(decoded)) {
        if (part.empty() || part == ".")
            continue;
        // Example: from "text/ch1.xml" with "../img/a.png", the ".." empties [text] and the result
        // is "img/a.png". From "ch1.xml", the ".." finds nothing to pop and the result is empty.
        if (part == "..") {
            if (parts.empty())
                return {};
            parts.pop_back();
        } else {
            parts.push_back(part);
        }
    }
    // A reference that resolves to the package's root, such as "." from a top-level entry, also
    // ends up empty.
    std::string path;
    for (const std::string& part : parts)
        path += (path.empty() ? "" : "/") + part;
    return path;
}

void writeZip(const std::filesystem::path& zip, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int error = 0;
    // ZIP_TRUNCATE drops whatever the target file already held.
    zip_t* archive = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const std::string message = std::string("cannot write ") + zip.string() + ": " + zip_error_strerror(&e);
        zip_error_fini(&e);
        throw std::runtime_error(message);
    }
    for (const auto& [name, bytes] : entries) {
        // The last argument 0 keeps libzip from freeing the buffer, and libzip reads it at
        // zip_close. The strings in entries must therefore outlive that call, which they do as the
        // caller's argument.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        // ZIP_FL_OVERWRITE lets a later pair with a repeated name replace the earlier one. A
        // source that failed to be added stays ours to free.
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (source)
                zip_source_free(source);
            const std::string message = "cannot add " + name + " to " + zip.string() + ": " + zip_strerror(archive);
            zip_discard(archive);
            throw std::runtime_error(message);
        }
    }
    // The archive is written to a temporary file beside the target and renamed over it here,
    // so a failure leaves no half-written package.
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, so it is discarded here.
        const std::string message = "cannot write " + zip.string() + ": " + zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error(message);
    }
}

} // namespace norvane::interchange
