#pragma once
// Aiken, the simplest plain-text format: the question on its line(s), one option a line
// ("A) text" or "A. text", the space optional), then "ANSWER: B"; a blank line between
// questions. It holds single-answer questions only, with no category, explanation or picture.
#include "interchange/Limits.h"
#include "interchange/Model.h"
#include "interchange/TextFormats.h"

#include <string>

namespace norvane::interchange {

ReadResult readAiken(const std::string& where, const std::string& bytes, const Limits& limits);

// The single-answer questions the format can hold; every other question is named in `leftOut`
// with why (multiple-answer, or text the format cannot carry).
Written writeAiken(const Bank& bank);

} // namespace norvane::interchange
