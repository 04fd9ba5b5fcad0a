#include "launcher/Notices.h"

namespace norvane::launcher {

std::string replacedNotice(const std::filesystem::path& backup)
{
    return "Norvane was updated: new question banks are installed. Your previous copy is kept in " + backup.string()
        + ".";
}

std::string postponedNotice()
{
    return "new question banks are installed, but a program is running in your copy; the copy is replaced at a "
           "later start, once no program runs in it";
}

} // namespace norvane::launcher
