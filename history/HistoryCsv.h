#pragma once
// The history as CSV (RFC 4180, UTF-8, CRLF line ends): one record per attempt, then one per
// attempt and category, all with the same fields, so any CSV reader takes it as one table.
#include "history/Attempt.h"

#include <string>
#include <vector>

namespace norvane::history {

// A field as written: quoted when it holds a comma, a quote, a line break or leading or
// trailing blanks, with inner quotes doubled. A field a spreadsheet would take as a formula
// (beginning with =, +, -, @, a tab or a carriage return) gets a leading apostrophe and quotes,
// so a name typed as "=HYPERLINK(...)" is shown as text, never run.
std::string csvField(const std::string& value);
// `attempts` oldest first, with their categories.
std::string historyCsv(const std::vector<Attempt>& attempts);

} // namespace norvane::history
