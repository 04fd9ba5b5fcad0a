/*
 * Turns a StoreError into one sentence that names the file and its folder, then says what is
 * wrong. The checks run in a fixed order and the first match wins: the engine's message text, then
 * the error's cause, a missing table, field or column, and an empty file. After those come the
 * shared file-failure classification and, last, the engine's message itself.
 */
#include "ui/StoreProblem.h"

#include "store/FileFailure.h"
#include "store/StoreError.h"
#include "ui/MessageService.h"

#include <filesystem>
#include <string_view>

namespace norvane::ui {

namespace {
bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::string missingTable(const std::string& message)
{
    constexpr std::string_view marker = "no such table: ";
    const auto at = message.find(marker);
    // Everything after the marker is the name: "no such table: main.Answers" gives "main.Answers",
    // and the schema prefix is then cut to leave "Answers".
    std::string table = message.substr(at + marker.size());
    if (table.rfind("main.", 0) == 0)
        table.erase(0, 5);
    return table;
}

std::string missingColumn(const std::string& message)
{
    constexpr std::string_view marker = "no such column: ";
    return message.substr(message.find(marker) + marker.size());
}
} // namespace

std::string describeStoreProblem(const store::StoreError& error)
{
    const std::filesystem::path file(error.file());
    const std::string name = file.filename().string();
    // A bare name is in the working folder, named as it is now.
    const std::string folder = (file.is_relative() ? std::filesystem::absolute(file) : file).parent_path().string();
    std::string where = "The question bank file \"" + name + "\"";
    // The folder part is left out when the path has no parent.
    if (!folder.empty())
        where += " in " + folder;

    const std::string& message = error.storeMessage();
    // These two come before the cause checks, so a missing or foreign file is never reported as
    // read-only or busy.
    if (contains(message, "does not exist"))
        return where + " cannot be opened: there is no such file.";
    if (contains(message, "not a database"))
        return where + " cannot be opened: it is not a question bank file.";
    if (error.cause() == store::StoreCause::ReadOnly)
        return where + " is read-only: answers cannot be saved in it.";
    if (error.cause() == store::StoreCause::Busy)
        return where + " is in use by another program; try again once it is closed.";
    // A failed write is never told as a failed read: the candidate's answers are at stake.
    const std::string failed = error.action() == store::StoreAction::Write ? " could not be saved: " : " could not be read: ";
    if (contains(message, "no such table: "))
        return where + failed + "its table \"" + missingTable(message) + "\" is missing.";
    if (message.rfind("field ", 0) == 0 && contains(message, ": no such field in the record source"))
        return where + failed + "its field \"" + message.substr(6, message.find(':') - 6) + "\" is missing.";
    if (contains(message, "no such column: "))
        return where + failed + "its field \"" + missingColumn(message) + "\" is missing.";
    if (contains(message, "is empty"))
        return where + " cannot be opened: the file is empty.";
    // What the system and the engine said, in the words every file message uses.
    switch (const store::FileFailure failure =
                store::classifyFileFailure(error.engineCode(), error.systemErrno(), message)) {
    // Other falls through to the checks below; every other failure is told with the shared reason
    // text.
    case store::FileFailure::Other:
        break;
    case store::FileFailure::Locked:
        return where + " is in use by another program; try again once it is closed.";
    case store::FileFailure::ReadOnly:
        return where + " is read-only: answers cannot be saved in it or in its folder.";
    default:
        return where + failed + store::fileFailureReason(failure) + ".";
    }
    // This is checked only when the classification found nothing, so a file failure it knows is
    // told in its own words first.
    if (contains(message, "unable to open database file"))
        return where + failed + "no journal file can be made in its folder.";
    return where + failed + message + ".";
}

void reportStoreProblem(MessageService& messages, const store::StoreError& error)
{
    messages.show(describeStoreProblem(error), MessageButtons::Ok, MessageIcon::None);
}

} // namespace norvane::ui
