#include "sqlite/FileFailure.h"

#include <sqlite3.h>

#include <cerrno>
#include <initializer_list>

namespace norvane::sqlite {

namespace {
struct Case {
    FileFailure failure;
    std::initializer_list<int> errnos;               // what the system said
    std::initializer_list<int> engineCodes;          // primary result codes
    std::initializer_list<std::string_view> phrases; // in the engine's message
};

// In order: the first case any of whose signs is present wins. The system's word comes first:
// the engine reports a folder in the file's place as "unable to open", and a full disk met
// while growing a shared-memory file as an I/O error.
const Case kCases[] = {
    {FileFailure::IsFolder, {EISDIR}, {}, {}},
    {FileFailure::NotADirectory, {ENOTDIR}, {}, {}},
    {FileFailure::NoSpace, {ENOSPC, EDQUOT}, {SQLITE_FULL}, {"disk is full"}},
    {FileFailure::ReadOnly, {EROFS, EACCES, EPERM}, {SQLITE_READONLY}, {"readonly"}},
    {FileFailure::Locked, {}, {SQLITE_BUSY, SQLITE_LOCKED}, {"database is locked", "database is busy"}},
    {FileFailure::Damaged, {}, {SQLITE_CORRUPT, SQLITE_NOTADB}, {"malformed", "not a database", "cut short"}},
    {FileFailure::DiskError, {EIO}, {SQLITE_IOERR}, {"disk I/O error"}},
};

template <class T>
bool among(const std::initializer_list<T>& list, const T& value)
{
    for (const T& item : list)
        if (item == value)
            return true;
    return false;
}
} // namespace

FileFailure classifyFileFailure(int engineCode, int systemErrno, std::string_view message)
{
    if (systemErrno != 0)
        for (const Case& c : kCases)
            if (among(c.errnos, systemErrno))
                return c.failure;
    if (engineCode != 0)
        for (const Case& c : kCases)
            if (among(c.engineCodes, engineCode & 0xff))
                return c.failure;
    for (const Case& c : kCases)
        for (std::string_view phrase : c.phrases)
            if (message.find(phrase) != std::string_view::npos)
                return c.failure;
    return FileFailure::Other;
}

} // namespace norvane::sqlite
