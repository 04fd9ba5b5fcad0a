/*
 * Each Error keeps the full result code, but the tests below compare code(), the primary part, so
 * an extended code such as SQLITE_BUSY_SNAPSHOT still counts as locked.
 */
#include "sqlite/Error.h"

#include <sqlite3.h>

namespace norvane::sqlite {

Error::Error(int code, const std::string& message, int systemErrno)
    : std::runtime_error(message), code_(code), systemErrno_(systemErrno)
{
}

FileFailure Error::failure() const noexcept
{
    return classifyFileFailure(code_, systemErrno_, what());
}

bool Error::damaged() const noexcept
{
    return code() == SQLITE_CORRUPT || code() == SQLITE_NOTADB;
}

bool Error::locked() const noexcept
{
    return code() == SQLITE_BUSY || code() == SQLITE_LOCKED;
}

bool Error::readOnly() const noexcept
{
    return code() == SQLITE_READONLY;
}

} // namespace norvane::sqlite
