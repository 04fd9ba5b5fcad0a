#include "ui/CheckedFile.h"

#include "store/DiskSteps.h"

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

// Writes every byte. Nothing when all went well.
std::optional<std::string> writeAll(int fd, const QByteArray& bytes)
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
    return std::nullopt;
}
} // namespace

std::optional<std::string> writeWholeFile(const std::filesystem::path& file, const QByteArray& bytes)
{
    // A file (or a new name) is replaced whole, so a power cut leaves the old file or the new
    // one; a device (a printer's, /dev/full) can only be written in place.
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || S_ISREG(status.st_mode))
        return store::replaceFile(file, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return systemReason();
    std::optional<std::string> failure = writeAll(fd, bytes);
    if (::close(fd) != 0 && !failure)
        failure = systemReason();
    return failure;
}

} // namespace norvane::ui
