#pragma once
// Questions as a spreadsheet: RFC 4180 records in UTF-8 (with or without a byte-order mark),
// separated by ',' (or ';' or a tab, as the header row uses). The header row names the columns,
// in any order and any letter case:
//   question                 the question's text (required)
//   answer1, answer2, ...    the options in order (two required; empty cells at the end dropped)
//   correct                  the keys: letters or positions, "B", "A C", "1;3", "2,4" (required)
//   category                 the category (empty: one named after the file)
//   explanation              the explanation
//   picture                  a picture file beside the CSV file
// One key makes a single-answer question; several keys a multiple-answer question.
#include "interchange/Limits.h"
#include "interchange/Model.h"
#include "interchange/TextFormats.h"

#include <string>

namespace norvane::interchange {

ReadResult readCsv(const std::string& where, const std::string& bytes, const Limits& limits,
                   const PictureLookup& pictures = {});

// With a byte-order mark and CRLF line ends, as spreadsheets read UTF-8 best; keys as letters.
Written writeCsv(const Bank& bank);

// True when the first record reads as a header this reader knows (a question and a correct column).
bool looksLikeCsvHeader(const std::string& bytes);

} // namespace norvane::interchange
