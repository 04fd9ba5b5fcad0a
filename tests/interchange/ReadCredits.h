#pragma once
// The credit of each option of a read item, in order, for comparing with a table's row.
#include "interchange/Model.h"

#include <vector>

namespace norvane::interchange::testing {

inline std::vector<double> credits(const ReadItem& item)
{
    std::vector<double> c;
    for (const ReadOption& o : item.options)
        c.push_back(o.credit);
    return c;
}

} // namespace norvane::interchange::testing
