/*
 * Reads a SELECT's tokens just far enough to tie each select-list item to a FROM source. It splits
 * the list at top-level commas up to FROM. `readSources` then collects the FROM tables and their
 * aliases, and `readItem` classifies each item against them. Any form it does not recognise
 * returns the shape with `understood` still false, and callers must then not rely on `sources` or
 * `items`.
 */
#include "store/detail/SelectShape.h"

#include "store/detail/SameName.h"
#include "store/detail/SqlTokens.h"

namespace norvane::store::detail {

namespace {

// These words end the FROM clause, and they also keep a keyword such as WHERE from being taken for
// an alias.
bool isClauseEnd(const Token& t)
{
    for (std::string_view w : {"where", "group", "having", "order", "limit", "window", "union", "except", "intersect"})
        if (t.isWord(w))
            return true;
    return t.isSymbol(';');
}

bool isJoinWord(const Token& t)
{
    for (std::string_view w : {"join", "inner", "left", "right", "full", "outer", "cross", "natural"})
        if (t.isWord(w))
            return true;
    return false;
}

// The comparison ignores case, and the first match wins, so a duplicated alias resolves to its
// earlier source; -1 when none matches.
int sourceByAlias(const std::vector<FromSource>& sources, const std::string& alias)
{
    for (size_t i = 0; i < sources.size(); ++i)
        if (sameName(sources[i].alias, alias))
            return static_cast<int>(i);
    return -1;
}

// The FROM clause's tables from `at` (just after FROM) up to its end; false when it holds
// anything but plain tables joined.
bool readSources(const std::vector<Token>& t, size_t at, std::vector<FromSource>& sources)
{
    // `expectSource` is true right after FROM, a comma or JOIN. `depth` counts open parentheses,
    // so ON conditions with calls in them are skipped whole.
    bool expectSource = true;
    int depth = 0;
    for (size_t i = at; i < t.size(); ++i) {
        if (t[i].isSymbol('('))
            ++depth;
        else if (t[i].isSymbol(')'))
            --depth;
        if (depth > 0) {
            if (expectSource)
                return false; // a subquery or a parenthesised join
            continue;
        }
        if (isClauseEnd(t[i]))
            break;
        if (t[i].isSymbol(',') || t[i].isWord("join")) {
            expectSource = true;
            continue;
        }
        if (!expectSource || isJoinWord(t[i]))
            continue; // ON and USING conditions, join words
        if (!t[i].isName())
            return false;
        FromSource s;
        s.table = t[i].nameText();
        // For example, main.orders yields the table orders.
        if (i + 2 < t.size() && t[i + 1].isSymbol('.') && t[i + 2].isName()) {
            i += 2; // a schema-qualified table
            s.table = t[i].nameText();
        }
        s.alias = s.table;
        size_t next = i + 1;
        if (next < t.size() && t[next].isWord("as"))
            ++next;
        // Takes "orders o" or "orders AS o" as an alias, but not the join words or clause words
        // that follow a bare table, as in "FROM a LEFT JOIN b".
        if (next < t.size() && t[next].isName() && !isClauseEnd(t[next]) && !isJoinWord(t[next])
            && !t[next].isWord("on") && !t[next].isWord("using")) {
            s.alias = t[next].nameText();
            i = next;
        }
        sources.push_back(std::move(s));
        expectSource = false;
    }
    // A FROM clause with no table at all is not understood.
    return !sources.empty();
}

// For example, "*" gives AllSources, "o.*" gives SourceStar, and "o.id", "o.id x" and "o.id AS x"
// give SourceColumn. "o.id + 1" or an unknown alias stays Other.
SelectItem readItem(const std::vector<Token>& item, const std::vector<FromSource>& sources)
{
    SelectItem out;
    if (item.size() == 1 && item[0].isSymbol('*')) {
        out.kind = SelectItem::Kind::AllSources;
        return out;
    }
    if (item.size() >= 3 && item[0].isName() && item[1].isSymbol('.')) {
        const int source = sourceByAlias(sources, item[0].nameText());
        const bool star = item[2].isSymbol('*') && item.size() == 3;
        // "q.col", "q.col AS x" or "q.col x": a column of that source.
        const bool column = item[2].isName()
            && (item.size() == 3 || (item.size() == 4 && item[3].isName())
                || (item.size() == 5 && item[3].isWord("as") && item[4].isName()));
        if (source >= 0 && (star || column)) {
            out.kind = star ? SelectItem::Kind::SourceStar : SelectItem::Kind::SourceColumn;
            out.source = source;
        }
    }
    return out;
}

} // namespace

SelectShape readSelectShape(std::string_view sql)
{
    SelectShape shape;
    const std::vector<Token> t = significant(tokenize(sql));
    if (t.empty() || !t[0].isWord("select"))
        return shape;
    size_t i = 1;
    // WITH or any other leading word already failed above; only one DISTINCT or ALL is skipped.
    if (i < t.size() && (t[i].isWord("distinct") || t[i].isWord("all")))
        ++i;
    std::vector<std::vector<Token>> items(1);
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (t[i].isSymbol('('))
            ++depth;
        else if (t[i].isSymbol(')'))
            --depth;
        // Only a FROM at depth 0 counts, so in "(SELECT max(x) FROM t)" the list does not end
        // early.
        if (depth == 0 && t[i].isWord("from"))
            break;
        if (depth == 0 && t[i].isSymbol(','))
            items.emplace_back();
        else
            items.back().push_back(t[i]);
    }
    // A statement without FROM has nothing to write back to.
    if (i == t.size() || !readSources(t, i + 1, shape.sources))
        return shape;
    for (const auto& item : items)
        shape.items.push_back(readItem(item, shape.sources));
    shape.understood = true;
    return shape;
}

} // namespace norvane::store::detail
