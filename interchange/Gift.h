#pragma once
// GIFT, the plain-text question format: questions separated by blank lines, `//` comment
// lines, `$CATEGORY:` lines, `::title::`, `[html]`-style text formats, answers in braces
// (`=` right, `~` wrong, `%50%` weights, `#` feedback, `####` general feedback), true/false
// `{T}`/`{F}`, the missing-word form, and the escapes \~ \= \# \{ \} \: \n \\.
#include "interchange/Limits.h"
#include "interchange/Model.h"
#include "interchange/TextFormats.h"

#include <string>

namespace norvane::interchange {

// A question names its picture on a comment line before it, which other tools pass over:
// "//norvane:picture <file name>" (a file beside the GIFT file).
inline constexpr const char* kGiftPictureComment = "//norvane:picture ";

ReadResult readGift(const std::string& where, const std::string& bytes, const Limits& limits,
                    const PictureLookup& pictures = {});

// Every question, each under its `$CATEGORY:`; single answers as `=`/`~`, multiple answers with
// weights that share 100% over the keys and -100% on every other answer.
Written writeGift(const Bank& bank);

} // namespace norvane::interchange
