#pragma once
// The five formats by name, told apart by content, and read from or written to a file; the one
// table the import and export commands go through.
#include "interchange/Limits.h"
#include "interchange/Model.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvane::interchange {

enum class Format { Aiken, Gift, MoodleXml, Qti, Csv };

// "aiken", "gift", "moodle-xml", "qti", "csv".
std::optional<Format> formatNamed(std::string_view name);
std::string formatName(Format format);

// Tells the format by content: a zip (a QTI content package), an XML root `quiz` (Moodle XML)
// or a QTI namespace, a CSV header row, Aiken's "ANSWER:" lines, GIFT's braces. Nothing when
// the bytes are none of them.
std::optional<Format> detectFormat(const std::string& bytes);

// Reads `file` (its bytes given; a QTI package is read from the file itself). Pictures a plain
// text format names are read beside the file.
ReadResult readFormat(Format format, const std::filesystem::path& file, const std::string& bytes, const Limits& limits);

// Writes `bank` to `file` (replaced whole); a text format's pictures go beside it under their
// plain names. Returns the questions left out with why. Throws std::runtime_error when the file
// cannot be written.
std::vector<Problem> writeFormat(Format format, const Bank& bank, const std::filesystem::path& file);

} // namespace norvane::interchange
