#pragma once
// What the XML readers share: the file's size checked, numbers and trimmed texts, picture names
// made safe, base64 decoded within bounds.
#include "interchange/Limits.h"
#include "interchange/Model.h"

#include <string>

namespace norvane::interchange {

// False, with the file refused in `result`, when the file is larger than the limits allow.
bool withinFileLimit(const std::string& where, std::size_t size, const Limits& limits, ReadResult& result);

std::string trimmed(const std::string& text);

// A decimal number ("33.33333", "-1"), blanks around it allowed; false when the text is none.
bool parseNumber(const std::string& text, double& value);

// The plain file name of a picture a source names, or empty when it names none that is safe to
// write (empty, "." or ".." once its folders are dropped).
std::string pictureFileName(const std::string& given);

// True when the name ends as a picture's does (.png, .jpg, .jpeg, .gif, .bmp, .svg, .webp, in
// any letter case): a quiz file may carry sound, video or documents beside its pictures, and
// only a picture can be an exhibit.
bool isPictureName(const std::string& name);

// Decodes base64 text (line breaks and blanks ignored). Returns false, with the reason, when it
// would be larger than the limit allows or is not base64.
bool decodePicture(const std::string& base64, const Limits& limits, const std::string& name, std::string& bytes,
                   std::string& reason);

// Percent-decodes a URL path ("my%20picture.png").
std::string percentDecoded(const std::string& path);

} // namespace norvane::interchange
