#include "app/SingleCopy.h"

#include "app/AppContext.h"

#include <QLockFile>
#include <QString>

namespace norvane::app {

std::filesystem::path SingleCopyLock::lockFile(const std::filesystem::path& workDir, const std::string& storeFileName)
{
    return workDir / (storeFileName + ".lock");
}

SingleCopyLock::SingleCopyLock(const std::filesystem::path& workDir, const std::string& storeFileName)
    : lock_(std::make_unique<QLockFile>(QString::fromStdString(lockFile(workDir, storeFileName).string())))
{
    // Only a dead owner makes a lock stale, never its age: an exam may run for hours.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0))
        anotherCopyRuns_ = lock_->error() == QLockFile::LockFailedError;
}

SingleCopyLock::~SingleCopyLock() = default;

bool SingleCopyLock::held() const
{
    return lock_->isLocked();
}

std::string alreadyRunningMessage(const std::string& storeFileName)
{
    return "Norvane is already running with the question bank file \"" + storeFileName + "\".";
}

bool mayStart(AppContext& context, const SingleCopyLock& lock)
{
    if (!lock.anotherCopyRuns())
        return true;
    context.services.messages.show(alreadyRunningMessage(context.profile.storeFileName), ui::MessageButtons::Ok,
                                   ui::MessageIcon::None);
    return false;
}

} // namespace norvane::app
