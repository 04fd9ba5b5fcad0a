#pragma once
// Splits a statement into tokens, knowing every quoting form and comment of both dialects the
// store meets: 'text', "text", [name], `name`, -- line comments and /* block comments */.
// Joining the tokens' texts gives back the statement exactly.
#include <string>
#include <string_view>
#include <vector>

namespace norvane::store::detail {

enum class TokenKind { Blank, Comment, Word, Number, SingleQuoted, DoubleQuoted, Bracketed, Backticked, Symbol };

struct Token {
    TokenKind kind;
    std::string_view text;

    bool isSymbol(char c) const { return kind == TokenKind::Symbol && text.size() == 1 && text[0] == c; }
    bool isWord(std::string_view word) const;
    // Blanks and comments mean nothing to the statement.
    bool isSpace() const { return kind == TokenKind::Blank || kind == TokenKind::Comment; }
    // A name, bare or quoted as a name; its text without the quotes.
    bool isName() const { return kind == TokenKind::Word || kind == TokenKind::Bracketed || kind == TokenKind::Backticked; }
    std::string nameText() const;
};

std::vector<Token> tokenize(std::string_view sql);

// The text between `quote` characters, a quote inside it doubled: 'it''s', "a ""b""".
std::string quoted(std::string_view text, char quote);

// The tokens that are not blanks or comments, in order.
std::vector<Token> significant(const std::vector<Token>& tokens);

} // namespace norvane::store::detail
