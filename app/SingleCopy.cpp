/*
 * Wraps the store lock for the program's start: mayStart lets the program go on unless a live copy
 * holds the lock, and in that case shows one message naming the store file.
 */
#include "app/SingleCopy.h"

#include "app/AppContext.h"

namespace norvane::app {

std::filesystem::path SingleCopyLock::lockFile(const std::filesystem::path& workDir, const std::string& storeFileName)
{
    return storeLockFile(workDir, storeFileName);
}

SingleCopyLock::SingleCopyLock(const std::filesystem::path& workDir, const std::string& storeFileName)
    : lock_(workDir, storeFileName)
{
}

std::string alreadyRunningMessage(const std::string& storeFileName)
{
    return "Norvane is already running with the question bank file \"" + storeFileName + "\".";
}

bool mayStart(AppContext& context, const SingleCopyLock& lock)
{
    // An Unavailable lock counts as no other copy, so the program still starts.
    if (!lock.anotherCopyRuns())
        return true;
    context.services.messages.show(alreadyRunningMessage(context.profile.storeFileName), ui::MessageButtons::Ok,
                                   ui::MessageIcon::None);
    return false;
}

} // namespace norvane::app
