#pragma once
// Every failure of the SQLite layer: the engine's result code, what the system told it, its
// message, and what that means for the file (damaged, full, locked, read-only, ...).
#include "sqlite/FileFailure.h"

#include <stdexcept>
#include <string>

namespace norvane::sqlite {

class Error : public std::runtime_error {
public:
    // `code`: the engine's result code, primary or extended; `systemErrno`: 0 when the system
    // told nothing.
    Error(int code, const std::string& message, int systemErrno = 0);

    // The primary result code (SQLITE_FULL, SQLITE_CORRUPT, ...).
    int code() const noexcept { return code_ & 0xff; }
    // The extended result code (SQLITE_IOERR_WRITE, ...), or the primary one when no more is known.
    int extendedCode() const noexcept { return code_; }
    // What the system told the engine (EISDIR, ENOSPC, ...); 0 when it told nothing.
    int systemErrno() const noexcept { return systemErrno_; }
    FileFailure failure() const noexcept;
    // The file is not a database, or its pages do not hold together.
    bool damaged() const noexcept;
    // Another connection held the lock past the busy timeout.
    bool locked() const noexcept;
    // The file, its folder or the connection may not be written.
    bool readOnly() const noexcept;

private:
    int code_;
    int systemErrno_;
};

} // namespace norvane::sqlite
