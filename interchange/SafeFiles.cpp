/*
 * Reads and writes files whose names come from outside input, using raw POSIX calls so that each
 * step can refuse symbolic links and existing entries. plainFileName and isPlainFileName make
 * names and check them. prepareFolder readies the target folder before writeNewFile creates files
 * in it one at a time, and replaceFile rewrites a chosen file through a temporary file beside it.
 * Both writers hand their open descriptor to writeAll, which writes the bytes, syncs and closes.
 * readRegularFile reads with a size bound, and loadPictureBeside wraps it to turn its exceptions
 * into a reason string.
 */
#include "interchange/SafeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace norvane::interchange {

namespace fs = std::filesystem;

namespace {

std::runtime_error failure(const fs::path& path, const std::string& what)
{
    return std::runtime_error(path.string() + ": " + what);
}

std::string errnoText() { return std::strerror(errno); }

void writeAll(int fd, std::string_view bytes, const fs::path& path)
{
    size_t done = 0;
    // write may accept fewer bytes than asked, so the loop resumes at done until every byte is
    // out; EINTR repeats the same call.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // The reason is taken before close, because close can change errno.
            const std::string why = errnoText();
            ::close(fd);
            throw failure(path, "could not be written: " + why);
        }
        done += static_cast<size_t>(n);
    }
    // fsync makes the bytes reach storage before the file counts as written, and a failing close
    // is reported as well.
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        throw failure(path, "could not be written: " + errnoText());
}

// A folder that is itself a real folder, not a link to one elsewhere.
bool isRealFolder(const fs::path& folder)
{
    struct stat st {};
    // lstat looks at the entry itself, so a link to a folder reports a link type and fails
    // S_ISDIR.
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

// Example: "../../my photo.png" becomes "my photo.png" and then "my_photo.png"; "..." loses every
// dot and yields fallback. Only the last 120 characters are kept, so a long name keeps its
// extension.
std::string plainFileName(std::string_view name, std::string_view fallback)
{
    // Only the last part of a path counts: "../../x.png" is "x.png".
    if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos)
        name = name.substr(slash + 1);
    std::string out;
    for (const char c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
            || c == '-' || c == '_';
        out += keep ? c : '_';
    }
    while (!out.empty() && out.front() == '.')
        out.erase(out.begin());
    if (out.size() > 120)
        out = out.substr(out.size() - 120);
    return out.empty() ? std::string(fallback) : out;
}

bool isPlainFileName(std::string_view name)
{
    // Refusing a leading dot also refuses "." and ".."; NUL is checked because it would cut the
    // name short at a C-string call.
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos
        && name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

void prepareFolder(const fs::path& folder, bool mustBeEmpty)
{
    std::error_code ec;
    // symlink_status makes a dangling link count as present, so create_directories does not run
    // through it and the next check refuses it.
    if (!fs::exists(fs::symlink_status(folder, ec))) {
        fs::create_directories(folder, ec);
        if (ec)
            throw failure(folder, "could not be made: " + ec.message());
    }
    if (!isRealFolder(folder))
        throw failure(folder, "is not a folder (or is a link to one), so nothing is written there");
    if (mustBeEmpty && !fs::is_empty(folder, ec))
        throw failure(folder, "is not empty; choose a new or empty folder so that nothing there is replaced");
}

void writeNewFile(const fs::path& folder, const std::string& name, std::string_view bytes)
{
    const auto slash = name.find('/');
    fs::path parent = folder;
    std::string leaf = name;
    // Only one folder level is taken: in "a/b/c" the leaf "b/c" still holds a slash and is refused
    // below.
    if (slash != std::string::npos) {
        const std::string sub = name.substr(0, slash);
        leaf = name.substr(slash + 1);
        if (!isPlainFileName(sub))
            throw failure(folder / name, "is not a plain name inside the folder");
        parent = folder / sub;
        // An entry that already exists is accepted here and then checked with lstat, so a link
        // already named sub is refused rather than followed; the 0777 and 0666 modes are reduced
        // by the umask.
        if (::mkdir(parent.c_str(), 0777) != 0 && errno != EEXIST)
            throw failure(parent, "could not be made: " + errnoText());
        if (!isRealFolder(parent))
            throw failure(parent, "is not a folder (or is a link to one), so nothing is written there");
    }
    if (!isPlainFileName(leaf) || leaf == "..")
        throw failure(folder / name, "is not a plain name inside the folder");
    const fs::path path = parent / leaf;
    // O_EXCL makes creation fail on any existing entry, a link included, so nothing is
    // overwritten; from here writeAll owns fd and closes it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        throw failure(path, errno == EEXIST ? "already exists and is not replaced" : "could not be made: " + errnoText());
    writeAll(fd, bytes, path);
}

void replaceFile(const fs::path& file, std::string_view bytes)
{
    struct stat st {};
    // A missing file passes this check, so replaceFile also creates files that are new.
    if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw failure(file, "is not a plain file (a link, a folder or a device), so it is not replaced");
    const fs::path temporary = file.string() + ".part";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        throw failure(temporary, "could not be made: " + errnoText());
    try {
        writeAll(fd, bytes, temporary);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // rename within the same folder swaps the new contents in at once, so the name shows either
    // the old file or the new one, never part of it.
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const std::string why = errnoText();
        ::unlink(temporary.c_str());
        throw failure(file, "could not be written: " + why);
    }
}

std::string readRegularFile(const fs::path& file, std::size_t maxBytes)
{
    // With O_NOFOLLOW, opening a link as the last part of the path fails with ELOOP, which gets
    // its own message.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw failure(file, errno == ELOOP ? "is a link, which is not followed" : "cannot be read: " + errnoText());
    struct stat st {};
    // fstat checks what was actually opened, not the name, so a folder or device is refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw failure(file, "is not a plain file");
    }
    // Example: with maxBytes 100, a 100-byte file passes and a 101-byte file is refused.
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        ::close(fd);
        throw failure(file, "is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes)
                                + " an import reads");
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const std::string why = errnoText();
            ::close(fd);
            throw failure(file, "cannot be read: " + why);
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
        // The size is checked again while reading, since the file can grow after fstat.
        if (bytes.size() > maxBytes) {
            ::close(fd);
            throw failure(file, "grew past the " + std::to_string(maxBytes) + " bytes an import reads");
        }
    }
    ::close(fd);
    return bytes;
}

std::optional<Picture> loadPictureBeside(const fs::path& folder, const std::string& name, const Limits& limits,
                                         std::string& why)
{
    if (!isPlainFileName(name)) {
        why = "the picture \"" + name + "\" is not a plain file name beside the file, so it is not read";
        return std::nullopt;
    }
    try {
        // Only runtime_error from readRegularFile becomes why; its message already begins with the
        // path.
        return Picture{name, readRegularFile(folder / name, limits.maxPictureBytes)};
    } catch (const std::runtime_error& e) {
        why = std::string("the picture ") + e.what();
        return std::nullopt;
    }
}

} // namespace norvane::interchange
