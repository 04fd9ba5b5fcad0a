#pragma once
#include <string>
#include <string_view>

namespace norvane::store {

// Turns a statement written in the banks' own dialect into one the engine runs with the same
// meaning. A token-level pass: text inside string literals, quoted names and comments is never
// touched.
//   delete * from T          -> delete from T
//   No / False, Yes / True   -> 0, 1
//   "text" (a string)        -> 'text'
//   UPDATE T SET T.a = No    -> UPDATE T SET a = 0 (the engine takes no qualifier on a SET
//                               target; everywhere else, subqueries included, it stays)
// Bracketed and table-qualified names, <>, names in any letter case, comments and a trailing
// ";" already mean the same to the engine and pass through unchanged.
std::string translateStatement(std::string_view statement);

} // namespace norvane::store
