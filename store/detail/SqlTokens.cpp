/*
 * Splits SQL text into tokens that are views into the input, so they are valid only while that
 * text lives. Each loop step consumes at least one character, so every character lands in exactly
 * one token, and an unterminated quote or comment runs to the end. `nameText` strips a name's
 * quotes, `quoted` adds them, and `significant` drops blanks and comments for the parsers.
 */
#include "store/detail/SqlTokens.h"

#include "store/detail/SameName.h"

#include <cctype>

namespace norvane::store::detail {

namespace {
bool isWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// `$` may continue a word but cannot start one.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// End of a quoted run starting at i; a doubled closing quote stands for itself.
size_t quotedEnd(std::string_view s, size_t i, char close, bool doubling)
{
    ++i;
    while (i < s.size()) {
        if (s[i] == close) {
            if (doubling && i + 1 < s.size() && s[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size(); // unterminated: the rest is the literal
}
} // namespace

// Only bare words match, case ignored, so a quoted "select" is never taken for the keyword.
bool Token::isWord(std::string_view word) const
{
    return kind == TokenKind::Word && sameName(text, word);
}

// A double-quoted token is unwrapped too. Doubled closing quotes are undone, so `a``b` yields a`b,
// while a bracketed name keeps every ] inside it. An unterminated name keeps its last character.
std::string Token::nameText() const
{
    if (kind == TokenKind::Bracketed || kind == TokenKind::Backticked || kind == TokenKind::DoubleQuoted) {
        std::string_view inner = text.substr(1);
        const char close = text.front() == '[' ? ']' : text.front();
        if (!inner.empty() && inner.back() == close)
            inner.remove_suffix(1);
        std::string out;
        for (size_t i = 0; i < inner.size(); ++i) {
            out += inner[i];
            if (close != ']' && inner[i] == close && i + 1 < inner.size() && inner[i + 1] == close)
                ++i;
        }
        return out;
    }
    return std::string(text);
}

std::vector<Token> tokenize(std::string_view s)
{
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        size_t end = i + 1;
        TokenKind kind = TokenKind::Symbol;
        if (std::isspace(static_cast<unsigned char>(c))) {
            kind = TokenKind::Blank;
            while (end < s.size() && std::isspace(static_cast<unsigned char>(s[end])))
                ++end;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            kind = TokenKind::Comment;
            // The line comment stops before the newline, which then becomes part of the next Blank
            // token.
            end = s.find('\n', i);
            end = end == std::string_view::npos ? s.size() : end;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            kind = TokenKind::Comment;
            end = s.find("*/", i + 2);
            end = end == std::string_view::npos ? s.size() : end + 2;
        } else if (c == '\'') {
            kind = TokenKind::SingleQuoted;
            end = quotedEnd(s, i, '\'', true);
        } else if (c == '"') {
            kind = TokenKind::DoubleQuoted;
            end = quotedEnd(s, i, '"', true);
        } else if (c == '[') {
            kind = TokenKind::Bracketed;
            end = quotedEnd(s, i, ']', false);
        } else if (c == '`') {
            kind = TokenKind::Backticked;
            end = quotedEnd(s, i, '`', true);
        } else if (isWordStart(c)) {
            kind = TokenKind::Word;
            while (end < s.size() && isWordChar(s[end]))
                ++end;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            kind = TokenKind::Number;
            // Dots and word characters stay in a number, so 1.5e3 is one token.
            while (end < s.size() && (isWordChar(s[end]) || s[end] == '.'))
                ++end;
        }
        // Any character that starts nothing else becomes a one-character Symbol.
        out.push_back({kind, s.substr(i, end - i)});
        i = end;
    }
    return out;
}

// For example, quoted("a\"b", '"') yields "a""b".
std::string quoted(std::string_view text, char quote)
{
    std::string out(1, quote);
    for (char c : text) {
        if (c == quote)
            out += quote;
        out += c;
    }
    return out + quote;
}

std::vector<Token> significant(const std::vector<Token>& tokens)
{
    std::vector<Token> out;
    for (const Token& t : tokens)
        if (!t.isSpace())
            out.push_back(t);
    return out;
}

} // namespace norvane::store::detail
