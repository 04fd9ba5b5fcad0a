/*
 * Gives each FileFailure case its sentence for the user. Other, and any value that no case names,
 * give an empty string.
 */
#include "store/FileFailure.h"

namespace norvane::store {

std::string fileFailureReason(FileFailure failure)
{
    switch (failure) {
    case FileFailure::IsFolder:
        return "it is a folder, not a file";
    case FileFailure::NotADirectory:
        return "a part of its path is not a folder";
    case FileFailure::NoSpace:
        return "the disk is full";
    case FileFailure::ReadOnly:
        return "the file or its folder is read-only";
    case FileFailure::Locked:
        return "it is in use by another program";
    case FileFailure::Damaged:
        return "the file is damaged";
    case FileFailure::DiskError:
        return "the disk reported an error";
    case FileFailure::Other:
        break;
    }
    // Reached for Other and for any value outside the listed cases.
    return {};
}

} // namespace norvane::store
