/*
 * Words each history failure for the candidate and shows it in a plain box with only an OK button.
 * Every message names the file by its whole path in quotes and adds the reason the HistoryError
 * carries. notReadText returns the same wording without a box.
 */
#include "history/HistoryMessages.h"

#include <system_error>

namespace norvane::history {

namespace {
void tell(ui::MessageService& messages, const std::string& text)
{
    messages.show(text, ui::MessageButtons::Ok, ui::MessageIcon::None);
}

std::string quoted(const std::filesystem::path& file)
{
    return "\"" + wholePath(file) + "\"";
}
} // namespace

std::string wholePath(const std::filesystem::path& file)
{
    // When absolute fails, the error lands here instead of throwing, and the path is used as
    // given. Either way lexically_normal folds "." and "..", so "a/./b/../h.db" becomes "a/h.db".
    std::error_code unknown;
    const std::filesystem::path whole = std::filesystem::absolute(file, unknown);
    return (unknown ? file : whole).lexically_normal().string();
}

std::string notReadText(const HistoryError& failure)
{
    return "The score history " + quoted(failure.file()) + " could not be read (" + failure.reason() + ").";
}

void tellNotSaved(ui::MessageService& messages, const HistoryError& failure)
{
    tell(messages, "The score history " + quoted(failure.file()) + " could not be saved (" + failure.reason()
                       + "). This attempt is not in the history; the score sheet is not affected.");
}

void tellNotRead(ui::MessageService& messages, const HistoryError& failure)
{
    tell(messages, notReadText(failure));
}

void tellNotCleared(ui::MessageService& messages, const HistoryError& failure)
{
    tell(messages, "The score history " + quoted(failure.file()) + " could not be cleared (" + failure.reason()
                       + "). Its attempts are kept as they were.");
}

void tellSetAside(ui::MessageService& messages, const HistoryError& failure, const std::filesystem::path& aside)
{
    // Damage is told apart by comparing the reason text with the store's wording for a damaged
    // file. Any other reason is quoted in brackets instead.
    const std::string what = failure.reason() == store::fileFailureReason(store::FileFailure::Damaged)
        ? " was damaged."
        : " could not be used (" + failure.reason() + ").";
    tell(messages, "The score history " + quoted(failure.file()) + what + " It is kept as " + quoted(aside)
                       + " and a new history was started with this attempt.");
}

} // namespace norvane::history
