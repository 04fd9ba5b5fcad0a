#pragma once
// Why a file could not be read or written, told by what the system said (its errno) before
// what the engine made of it (its result code), and by the engine's message last. One table of
// cases serves every file the program keeps in SQLite, so a full disk, a folder in the file's
// place or a read-only file is told the same way whichever file it is.
#include <string_view>

namespace norvane::sqlite {

enum class FileFailure {
    Other,         // none of the cases below: the engine's own message is the reason
    IsFolder,      // a folder stands where the file should be
    NotADirectory, // a part of the file's path is a file, not a folder
    NoSpace,       // the disk (or the user's quota) is full
    ReadOnly,      // the file, its folder or the disk may not be written
    Locked,        // another program holds the file
    Damaged,       // not a database of this kind, or its pages do not hold together
    DiskError,     // the device failed
};

// `engineCode`: SQLite's result code (primary or extended), 0 when there is none; `systemErrno`:
// the errno the system gave the engine, 0 when none; `message`: the engine's message.
FileFailure classifyFileFailure(int engineCode, int systemErrno, std::string_view message);

} // namespace norvane::sqlite
