#include "store/Dialect.h"

#include "store/detail/SameName.h"
#include "store/detail/SqlTokens.h"

#include <optional>
#include <set>

namespace norvane::store {

using detail::Token;
using detail::TokenKind;

namespace {

std::optional<char> booleanLiteral(const Token& t)
{
    if (t.isWord("no") || t.isWord("false"))
        return '0';
    if (t.isWord("yes") || t.isWord("true"))
        return '1';
    return std::nullopt;
}

// The banks' "text" is a string literal; the engine reads "..." as a name first.
std::string singleQuoted(const Token& t)
{
    return detail::quoted(t.nameText(), '\'');
}

// Index of the next token at or after i that is not blank or comment, or tokens.size().
size_t nextSignificant(const std::vector<Token>& tokens, size_t i)
{
    while (i < tokens.size() && tokens[i].isSpace())
        ++i;
    return i;
}

// The positions of the "Table." qualifiers on the SET targets of an outer UPDATE of Table: the
// engine takes no qualifier there. Everywhere else (WHERE, the values, subqueries) the
// qualifier means something and stays.
std::set<size_t> setTargetQualifiers(const std::vector<Token>& tokens)
{
    std::set<size_t> drop;
    size_t i = nextSignificant(tokens, 0);
    if (i == tokens.size() || !tokens[i].isWord("update"))
        return drop;
    i = nextSignificant(tokens, i + 1);
    if (i == tokens.size() || !tokens[i].isName())
        return drop;
    const std::string table = tokens[i].nameText();
    i = nextSignificant(tokens, i + 1);
    if (i == tokens.size() || !tokens[i].isWord("set"))
        return drop;

    int depth = 0;
    bool atTarget = true;
    for (i = nextSignificant(tokens, i + 1); i < tokens.size(); i = nextSignificant(tokens, i + 1)) {
        const Token& t = tokens[i];
        if (t.isSymbol('('))
            ++depth;
        else if (t.isSymbol(')'))
            --depth;
        if (depth != 0)
            continue;
        if (t.isWord("where") || t.isWord("from") || t.isWord("returning") || t.isWord("order") || t.isWord("limit"))
            break;
        if (t.isSymbol(',')) {
            atTarget = true;
            continue;
        }
        if (atTarget) {
            atTarget = false;
            const size_t dot = nextSignificant(tokens, i + 1);
            if (t.isName() && detail::sameName(t.nameText(), table) && dot < tokens.size() && tokens[dot].isSymbol('.'))
                for (size_t k = i; k <= dot; ++k)
                    drop.insert(k);
        }
    }
    return drop;
}

} // namespace

std::string translateStatement(std::string_view statement)
{
    const std::vector<Token> tokens = detail::tokenize(statement);
    const std::set<size_t> dropped = setTargetQualifiers(tokens);
    std::string out;
    out.reserve(statement.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (dropped.count(i))
            continue;
        if (t.kind == TokenKind::DoubleQuoted) {
            out += singleQuoted(t);
            continue;
        }
        if (t.isWord("delete")) {
            // "delete * from": the star names no column here; the engine wants it gone.
            const size_t star = nextSignificant(tokens, i + 1);
            const size_t from = star < tokens.size() ? nextSignificant(tokens, star + 1) : star;
            if (star < tokens.size() && tokens[star].isSymbol('*') && from < tokens.size() && tokens[from].isWord("from")) {
                out.append(t.text);
                out += ' ';
                i = from - 1;
                continue;
            }
        }
        if (t.kind == TokenKind::Word) {
            const bool qualified = (i > 0 && tokens[i - 1].isSymbol('.'))
                || (i + 1 < tokens.size() && tokens[i + 1].isSymbol('.'));
            if (auto literal = booleanLiteral(t); literal && !qualified) {
                out += *literal;
                continue;
            }
        }
        out.append(t.text);
    }
    return out;
}

} // namespace norvane::store
