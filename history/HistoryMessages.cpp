#include "history/HistoryMessages.h"

namespace norvane::history {

namespace {
void tell(ui::MessageService& messages, const std::string& text)
{
    messages.show(text, ui::MessageButtons::Ok, ui::MessageIcon::None);
}
} // namespace

void tellNotSaved(ui::MessageService& messages, const HistoryError& failure)
{
    tell(messages, "The score history \"" + failure.file().string() + "\" could not be saved (" + failure.why()
                       + "). This attempt is not in the history; the score sheet is not affected.");
}

void tellNotRead(ui::MessageService& messages, const HistoryError& failure)
{
    tell(messages, "The score history \"" + failure.file().string() + "\" could not be read (" + failure.why() + ").");
}

void tellSetAside(ui::MessageService& messages, const std::filesystem::path& file, const std::filesystem::path& aside)
{
    tell(messages, "The score history \"" + file.string() + "\" was damaged. It is kept as \"" + aside.string()
                       + "\" and a new history was started with this attempt.");
}

} // namespace norvane::history
