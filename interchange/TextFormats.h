#pragma once
// What the plain-text formats (Aiken, GIFT, CSV) share: their lines, the pictures a file names
// beside it, and what a writer hands back.
#include "interchange/Model.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvane::interchange {

// Finds a picture a file names (a plain name beside the file); nothing, with the reason in
// `why`, when it cannot be had. A reader given none refuses the items that name a picture.
using PictureLookup = std::function<std::optional<Picture>(const std::string& name, std::string& why)>;

struct TextLine {
    std::string_view text; // without its line end
    int number = 0;        // 1-based
};

// The lines of a text file: a UTF-8 byte-order mark dropped, "\r\n", "\n" and a lone "\r" ends.
std::vector<TextLine> splitLines(std::string_view bytes);

std::string_view trimmed(std::string_view text);

// What a writer makes: the file's text, the pictures to write beside it (plain, unique names),
// and each question it could not write, named with why.
struct Written {
    std::string text;
    std::vector<Picture> pictures;
    std::vector<Problem> leftOut;
};

// Gives each picture of the bank a plain name unique among them (pictures with the same bytes
// share one); returns the name per question (empty: none), and adds the pictures to `written`.
std::vector<std::string> placePictures(const Bank& bank, Written& written);

} // namespace norvane::interchange
