#pragma once
#include <stdexcept>
#include <string>

namespace norvane::store {

// Every failure of the store layer: names the store file, the statement (or operation) and
// the engine's own message, so that a report to the candidate can say what went wrong where.
class StoreError : public std::runtime_error {
public:
    StoreError(std::string file, std::string statement, std::string message);

    const std::string& file() const noexcept { return file_; }
    const std::string& statement() const noexcept { return statement_; }
    const std::string& storeMessage() const noexcept { return message_; }

private:
    std::string file_;
    std::string statement_;
    std::string message_;
};

} // namespace norvane::store
