/*
 * Helpers shared by the text formats: splitLines cuts a file into numbered line views, trimmed
 * strips blanks, and placePictures names the bank's pictures for a writer. The lines are views
 * into the given bytes, so those bytes must outlive them.
 */
#include "interchange/TextFormats.h"

#include "interchange/SafeFiles.h"

#include <map>
#include <set>

namespace norvane::interchange {

std::vector<TextLine> splitLines(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::vector<TextLine> lines;
    int number = 1;
    size_t start = 0;
    // i runs one past the end so that a last line without a line end is still emitted. Example:
    // "a\r\nb\n\nc" gives "a" (1), "b" (2), "" (3) and "c" (4).
    for (size_t i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes[i] == '\n' || bytes[i] == '\r') {
            if (i == bytes.size() && start == i)
                break; // no empty line after the last line end
            lines.push_back({bytes.substr(start, i - start), number++});
            if (i < bytes.size() && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    return lines;
}

std::string_view trimmed(std::string_view text)
{
    // Only spaces and tabs count as blanks here; an all-blank text yields an empty view.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> placePictures(const Bank& bank, Written& written)
{
    std::vector<std::string> names;
    std::set<std::string> taken;
    std::map<std::string, std::string> byBytes;
    // names stays in step with bank.questions: one entry for each question, empty when that
    // question has no picture.
    for (const Question& q : bank.questions) {
        if (!q.picture) {
            names.emplace_back();
            continue;
        }
        // The map is keyed by the full bytes, so two questions with the same picture share one
        // name and one written file.
        if (auto it = byBytes.find(q.picture->bytes); it != byBytes.end()) {
            names.push_back(it->second);
            continue;
        }
        std::string name = plainFileName(q.picture->name, "picture");
        if (taken.count(name)) {
            const auto dot = name.rfind('.');
            const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
            const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
            // Example: with "a.png" taken, the next picture becomes "a-2.png", then "a-3.png"; a
            // name without a dot gets the number at its end.
            for (int n = 2; taken.count(name); ++n)
                name = stem + "-" + std::to_string(n) + ext;
        }
        taken.insert(name);
        byBytes.emplace(q.picture->bytes, name);
        written.pictures.push_back({name, q.picture->bytes});
        names.push_back(name);
    }
    return names;
}

} // namespace norvane::interchange
