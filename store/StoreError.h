#pragma once
#include <stdexcept>
#include <string>

namespace norvane::store {

// What the store was doing when it failed: reading rows or writing them. A report to the
// candidate says "could not be read" or "could not be saved" accordingly.
enum class StoreAction { Read, Write };

// Why, where the engine's result tells more than its message.
enum class StoreCause { Other, ReadOnly, Busy };

// Every failure of the store layer: names the store file, the statement (or operation) and
// the engine's own message, so that a report to the candidate can say what went wrong where.
class StoreError : public std::runtime_error {
public:
    StoreError(std::string file, std::string statement, std::string message, StoreAction action = StoreAction::Read,
               StoreCause cause = StoreCause::Other, int engineCode = 0, int systemErrno = 0);

    const std::string& file() const noexcept { return file_; }
    const std::string& statement() const noexcept { return statement_; }
    const std::string& storeMessage() const noexcept { return message_; }
    StoreAction action() const noexcept { return action_; }
    StoreCause cause() const noexcept { return cause_; }
    // The engine's result code and the errno the system gave it; 0 when not known.
    int engineCode() const noexcept { return engineCode_; }
    int systemErrno() const noexcept { return systemErrno_; }

private:
    std::string file_;
    std::string statement_;
    std::string message_;
    StoreAction action_;
    StoreCause cause_;
    int engineCode_;
    int systemErrno_;
};

} // namespace norvane::store
