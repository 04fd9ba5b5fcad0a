/*
 * Builds the two messages about the user's copy: one after a replacement, naming the backup, and
 * one when the replacement has to wait.
 */
#include "launcher/Notices.h"

namespace norvane::launcher {

std::string replacedNotice(const std::filesystem::path& backup, bool historyCarried)
{
    // Each sentence begins with its own space, so leaving out the history sentence keeps the
    // spacing right.
    return std::string("Norvane was updated: new question banks are installed.")
        + (historyCarried ? " Your score history was carried over into the new copy." : "")
        + " Your previous copy is kept in " + backup.string() + ".";
}

std::string postponedNotice()
{
    return "new question banks are installed, but a program is running in your copy; the copy is replaced at a "
           "later start, once no program runs in it";
}

} // namespace norvane::launcher
