#pragma once
// A small RFC 4180 reader, to read the history's export back the way a spreadsheet would.
#include <string>
#include <vector>

namespace norvane::testing {

// Records of fields; quoted fields may hold commas, doubled quotes and line breaks. Throws
// std::runtime_error on a stray quote or a quote left open.
std::vector<std::vector<std::string>> readCsv(const std::string& text);

} // namespace norvane::testing
