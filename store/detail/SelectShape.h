#pragma once
// What a SELECT statement reads from: the tables of its FROM clause with their aliases, and
// for each item of its select list, which of those sources it comes from. It lets a result
// column be written back to the row of its own source when one table stands twice (a
// self-join, two aliases of one table), where the engine's column origins name only the table.
#include <string>
#include <string_view>
#include <vector>

namespace norvane::store::detail {

struct FromSource {
    std::string table;
    std::string alias; // the table's own name when it has no alias
};

struct SelectItem {
    enum class Kind { AllSources, SourceStar, SourceColumn, Other };
    Kind kind = Kind::Other;
    int source = -1; // for SourceStar and SourceColumn
};

struct SelectShape {
    bool understood = false; // false: the statement is beyond this reading (subqueries in FROM, WITH, ...)
    std::vector<FromSource> sources;
    std::vector<SelectItem> items;
};

SelectShape readSelectShape(std::string_view sql);

} // namespace norvane::store::detail
