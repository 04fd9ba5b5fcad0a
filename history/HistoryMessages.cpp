#include "history/HistoryMessages.h"

namespace norvane::history {

namespace {
void tell(ui::MessageService& messages, const std::string& text)
{
    messages.show(text, ui::MessageButtons::Ok, ui::MessageIcon::None);
}

// The engine's reason in the words the store's messages use.
std::string reason(const std::string& why)
{
    if (why.find("disk is full") != std::string::npos)
        return "the disk is full";
    if (why.find("disk I/O error") != std::string::npos)
        return "the disk reported an error";
    if (why.find("readonly") != std::string::npos || why.find("unable to open") != std::string::npos)
        return "the file or its folder is read-only";
    return why;
}
} // namespace

void tellNotSaved(ui::MessageService& messages, const HistoryError& failure)
{
    tell(messages, "The score history \"" + failure.file().string() + "\" could not be saved (" + reason(failure.why())
                       + "). This attempt is not in the history; the score sheet is not affected.");
}

void tellNotRead(ui::MessageService& messages, const HistoryError& failure)
{
    tell(messages, "The score history \"" + failure.file().string() + "\" could not be read (" + reason(failure.why()) + ").");
}

void tellSetAside(ui::MessageService& messages, const std::filesystem::path& file, const std::filesystem::path& aside)
{
    tell(messages, "The score history \"" + file.string() + "\" was damaged. It is kept as \"" + aside.string()
                       + "\" and a new history was started with this attempt.");
}

} // namespace norvane::history
