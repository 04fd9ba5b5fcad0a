/*
 * Small checks the XML readers share: a file-size gate that records a refusal in the ReadResult,
 * number parsing over the whole text, and picture names and base64 data checked before use. Qt
 * does the base64 and percent decoding.
 */
#include "interchange/XmlReading.h"

#include <QByteArray>

#include <cctype>
#include <charconv>

namespace norvane::interchange {

bool withinFileLimit(const std::string& where, std::size_t size, const Limits& limits, ReadResult& result)
{
    if (size <= limits.maxFileBytes)
        return true;
    result.readable = false;
    result.problems.push_back(Problem{where, 0, Problem::Kind::Error,
                                      "the file is " + std::to_string(size) + " bytes; at most "
                                          + std::to_string(limits.maxFileBytes) + " are read"});
    return false;
}

std::string trimmed(const std::string& text)
{
    // Unlike the trimmer for the text formats, this one also strips carriage returns and line
    // feeds.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool parseNumber(const std::string& text, double& value)
{
    const std::string t = trimmed(text);
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole trimmed text must be consumed, so "12abc" and "" are refused; from_chars also
    // refuses a leading '+'.
    return !t.empty() && ec == std::errc() && end == t.data() + t.size();
}

std::string pictureFileName(const std::string& given)
{
    const std::size_t slash = given.find_last_of("/\\");
    std::string name = slash == std::string::npos ? given : given.substr(slash + 1);
    // The result is also empty when given is empty or ends in a slash. A control character or ':'
    // anywhere refuses the whole name.
    if (name == "." || name == "..")
        return {};
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == ':')
            return {};
    return name;
}

bool isPictureName(const std::string& name)
{
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return false;
    // The extension after the last dot is compared in lowercase, so "A.PNG" counts, while "png"
    // with no dot does not.
    std::string extension = name.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* picture : {"png", "jpg", "jpeg", "gif", "bmp", "svg", "webp"})
        if (extension == picture)
            return true;
    return false;
}

bool decodePicture(const std::string& base64, const Limits& limits, const std::string& name, std::string& bytes,
                   std::string& reason)
{
    std::size_t digits = 0;
    for (char c : base64)
        if (!std::isspace(static_cast<unsigned char>(c)))
            ++digits;
    // The size is estimated before decoding: 1000 digits give at most 750 bytes. Padding digits
    // are counted too, so the estimate can only overstate.
    if (digits / 4 * 3 > limits.maxPictureBytes) {
        reason = "picture " + name + " is larger than " + std::to_string(limits.maxPictureBytes) + " bytes";
        return false;
    }
    // simplified() turns each run of whitespace into one space and trims the ends, and those
    // spaces are then removed, so base64 split across lines still decodes; any other bad character
    // aborts decoding.
    const auto decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromRawData(base64.data(), static_cast<qsizetype>(base64.size())).simplified().replace(' ', ""),
        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        reason = "picture " + name + " is not valid base64";
        return false;
    }
    // bytes is written only on success; on failure it keeps whatever it held.
    bytes.assign(decoded.decoded.constData(), static_cast<std::size_t>(decoded.decoded.size()));
    return true;
}

std::string percentDecoded(const std::string& path)
{
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(path)).toStdString();
}

} // namespace norvane::interchange
