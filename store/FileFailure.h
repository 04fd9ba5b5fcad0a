#pragma once
// Why a file could not be read or written, in the program's words. The cases are the SQLite
// layer's (sqlite/FileFailure.h), so the store's messages and the score history's tell a full
// disk, a folder in the file's place or a read-only file the same way.
#include "sqlite/FileFailure.h"

#include <string>

namespace norvane::store {

using sqlite::FileFailure;
using sqlite::classifyFileFailure;

// The reason in the program's words ("the disk is full"); empty for Other.
std::string fileFailureReason(FileFailure failure);

} // namespace norvane::store
