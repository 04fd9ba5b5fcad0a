/*
 * Builds a store exception whose text joins file, message and statement, while keeping each part
 * for callers.
 */
#include "store/StoreError.h"

namespace norvane::store {

namespace {
std::string compose(const std::string& file, const std::string& statement, const std::string& message)
{
    // An empty file name shows as "store", and the statement is bracketed only when given:
    // ("a.db", "", "busy") gives "a.db: busy".
    std::string text = file.empty() ? std::string("store") : file;
    text += ": ";
    text += message;
    if (!statement.empty()) {
        text += " [";
        text += statement;
        text += "]";
    }
    return text;
}
} // namespace

// The base is initialized before the members, so compose reads the parameters before they are
// moved from.
StoreError::StoreError(std::string file, std::string statement, std::string message, StoreAction action,
                       StoreCause cause, int engineCode, int systemErrno)
    : std::runtime_error(compose(file, statement, message)),
      file_(std::move(file)), statement_(std::move(statement)), message_(std::move(message)), action_(action),
      cause_(cause), engineCode_(engineCode), systemErrno_(systemErrno)
{
}

} // namespace norvane::store
