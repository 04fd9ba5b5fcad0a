#pragma once
// What the XML readers share about pictures and texts: names made safe, base64 decoded within
// bounds, a format's text turned into plain text.
#include "interchange/Limits.h"

#include <string>

namespace norvane::interchange {

// The plain file name of a picture a source names, or empty when it names none that is safe to
// write (empty, "." or ".." once its folders are dropped).
std::string pictureFileName(const std::string& given);

// Decodes base64 text (line breaks and blanks ignored). Returns false, with the reason, when it
// would be larger than the limit allows or is not base64.
bool decodePicture(const std::string& base64, const Limits& limits, const std::string& name, std::string& bytes,
                   std::string& reason);

// Percent-decodes a URL path ("my%20picture.png").
std::string percentDecoded(const std::string& path);

} // namespace norvane::interchange
