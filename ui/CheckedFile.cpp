#include "ui/CheckedFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norvane::ui {

namespace {
std::string systemReason()
{
    return std::strerror(errno);
}

// Writes every byte, then has the disk hold them: a file system may take the bytes and fail
// only when it puts them on the disk. Nothing when all went well.
std::optional<std::string> writeAndSync(int fd, const QByteArray& bytes, bool regular)
{
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? systemReason() : std::string(std::strerror(ENOSPC));
        next += written;
        left -= written;
    }
    if (regular && ::fsync(fd) != 0)
        return systemReason();
    return std::nullopt;
}
} // namespace

std::optional<std::string> writeWholeFile(const std::filesystem::path& file, const QByteArray& bytes)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return systemReason();
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    std::optional<std::string> failure = writeAndSync(fd, bytes, regular);
    if (::close(fd) != 0 && !failure)
        failure = systemReason();
    // A file cut short goes, so that nobody takes it for the whole page; a device stays.
    if (failure && regular) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    return failure;
}

} // namespace norvane::ui
