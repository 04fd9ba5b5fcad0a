#include "store/Dialect.h"

#include <cctype>
#include <optional>

namespace norvane::store {

namespace {

bool isWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<char> booleanLiteral(std::string_view word)
{
    if (equalsIgnoreCase(word, "no") || equalsIgnoreCase(word, "false"))
        return '0';
    if (equalsIgnoreCase(word, "yes") || equalsIgnoreCase(word, "true"))
        return '1';
    return std::nullopt;
}

size_t skipBlanks(std::string_view s, size_t i)
{
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    return i;
}

// Copies a quoted run ('...' with '' as an escaped quote, or [...]) starting at i.
size_t copyQuoted(std::string_view s, size_t i, std::string& out)
{
    const char open = s[i];
    const char close = open == '[' ? ']' : open;
    out += s[i++];
    while (i < s.size()) {
        out += s[i];
        if (s[i] == close) {
            if (close == '\'' && i + 1 < s.size() && s[i + 1] == '\'') {
                out += s[++i];
                ++i;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

// The table an UPDATE statement writes to, or empty.
std::string updatedTable(std::string_view s)
{
    size_t i = skipBlanks(s, 0);
    if (i + 6 > s.size() || !equalsIgnoreCase(s.substr(i, 6), "update"))
        return {};
    i = skipBlanks(s, i + 6);
    size_t end = i;
    if (end < s.size() && s[end] == '[') {
        end = s.find(']', end);
        return end == std::string_view::npos ? std::string() : std::string(s.substr(i + 1, end - i - 1));
    }
    while (end < s.size() && isWordChar(s[end]))
        ++end;
    return std::string(s.substr(i, end - i));
}

// Length of a "Table." or "[Table]." qualifier of the updated table at i, or 0.
size_t updateQualifierAt(std::string_view s, size_t i, const std::string& table)
{
    if (table.empty() || (i > 0 && (isWordChar(s[i - 1]) || s[i - 1] == '.')))
        return 0;
    const bool bracketed = s[i] == '[';
    const size_t start = bracketed ? i + 1 : i;
    const size_t end = start + table.size();
    if (end > s.size() || !equalsIgnoreCase(s.substr(start, table.size()), table))
        return 0;
    const size_t dot = bracketed ? end + 1 : end;
    if (bracketed && (end >= s.size() || s[end] != ']'))
        return 0;
    if (dot >= s.size() || s[dot] != '.')
        return 0;
    return dot + 1 - i;
}

} // namespace

std::string translateStatement(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    // The engine takes no table qualifier on the columns an UPDATE sets; the statement names
    // one table only, so its qualifier can go everywhere in it.
    const std::string table = updatedTable(s);
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (const size_t skip = updateQualifierAt(s, i, table)) {
            i += skip;
            continue;
        }
        if (c == '\'' || c == '[') {
            i = copyQuoted(s, i, out);
            continue;
        }
        if (!isWordStart(c) || (i > 0 && isWordChar(s[i - 1]))) {
            out += c;
            ++i;
            continue;
        }
        size_t end = i;
        while (end < s.size() && isWordChar(s[end]))
            ++end;
        const std::string_view word = s.substr(i, end - i);

        if (equalsIgnoreCase(word, "delete")) {
            // "delete * from": the star names no column here; the engine wants it gone.
            const size_t star = skipBlanks(s, end);
            if (star < s.size() && s[star] == '*') {
                const size_t from = skipBlanks(s, star + 1);
                if (from + 4 <= s.size() && equalsIgnoreCase(s.substr(from, 4), "from")
                    && (from + 4 == s.size() || !isWordChar(s[from + 4]))) {
                    out.append(word);
                    out += ' ';
                    i = from;
                    continue;
                }
            }
        }

        const bool qualified = (i > 0 && s[i - 1] == '.') || (end < s.size() && s[end] == '.');
        if (auto literal = booleanLiteral(word); literal && !qualified) {
            out += *literal;
        } else {
            out.append(word);
        }
        i = end;
    }
    return out;
}

} // namespace norvane::store
