#pragma once
#include <string>
#include <string_view>

namespace norvane::store {

// Turns a statement written in the banks' own dialect into one the engine runs with the same
// meaning. A token-level pass: text inside 'string literals' and [bracketed names] is never
// touched.
//   "delete * from T"        -> "delete from T"
//   No / False, Yes / True   -> 0, 1
//   "UPDATE T SET T.a = No"  -> "UPDATE T SET a = 0" (the engine takes no qualifier there)
// Bracketed and table-qualified names, <>, names in any letter case and a trailing ";"
// already mean the same to the engine and pass through unchanged.
std::string translateStatement(std::string_view statement);

} // namespace norvane::store
