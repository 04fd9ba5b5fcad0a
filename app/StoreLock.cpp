#include "app/StoreLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace norvane::app {

std::filesystem::path storeLockFile(const std::filesystem::path& folder, const std::string& storeFileName)
{
    return folder / (storeFileName + ".lock");
}

namespace {

// 0 when taken, else the errno of the refusal (EWOULDBLOCK: another holder).
int tryFlock(int fd, int operation)
{
    while (::flock(fd, operation | LOCK_NB) != 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

} // namespace

StoreLock::StoreLock(const std::filesystem::path& folder, const std::string& storeFileName)
{
    const std::filesystem::path file = storeLockFile(folder, storeFileName);
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A lock file the user may only read still carries the lock: flock needs no write access.
    if (fd_ < 0)
        fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0)
        return;
    const int refusal = tryFlock(fd_, LOCK_EX);
    if (refusal == 0) {
        state_ = State::Held;
        return;
    }
    if (refusal == EWOULDBLOCK)
        state_ = State::HeldElsewhere;
    ::close(fd_);
    fd_ = -1;
}

StoreLock::~StoreLock()
{
    // Closing the last descriptor lets the lock go. The file stays: removing it would let a
    // copy that opened it a moment before lock a file nobody else can see any more.
    if (fd_ >= 0)
        ::close(fd_);
}

bool storeInUse(const std::filesystem::path& folder, const std::string& storeFileName)
{
    const int fd = ::open(storeLockFile(folder, storeFileName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool inUse = tryFlock(fd, LOCK_SH) == EWOULDBLOCK;
    ::close(fd);
    return inUse;
}

} // namespace norvane::app
