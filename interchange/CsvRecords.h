#pragma once
// Records of comma-separated text as RFC 4180 has them: fields in double quotes may hold the
// separator, line ends and doubled quotes; each record knows the line it starts on.
#include <string>
#include <string_view>
#include <vector>

namespace norvane::interchange {

struct CsvRecord {
    std::vector<std::string> fields;
    int line = 0; // where the record starts, 1-based
};

struct CsvRecords {
    std::vector<CsvRecord> records;
    std::string fault; // a quoted field never closed: the records before it stand
    int faultLine = 0;
};

// `bytes` without a byte-order mark; records wholly empty are skipped. At most `maxRecords`.
CsvRecords parseCsv(std::string_view bytes, char separator, std::size_t maxRecords);

// A field as written: quoted when it holds the separator, a quote, a line end or blanks at an end.
std::string csvField(std::string_view text, char separator = ',');

} // namespace norvane::interchange
