#pragma once
// A store failure told to the candidate in the program's own words: which file, and what is
// wrong with it (missing, not a question bank, read-only, in use by another program, a table
// missing, or the engine's own reason), and whether reading or saving failed.
#include <string>

namespace norvane::store {
class StoreError;
}

namespace norvane::ui {

class MessageService;

std::string describeStoreProblem(const store::StoreError& error);
// One message box with OK.
void reportStoreProblem(MessageService& messages, const store::StoreError& error);

} // namespace norvane::ui
