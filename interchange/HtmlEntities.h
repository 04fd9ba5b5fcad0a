#pragma once
// The named character references of HTML 4 and XHTML (&amp;, &eacute;, &rarr;, ...).
#include <string_view>

namespace norvane::interchange {

// The code point a reference's name stands for (case matters: &Eacute; and &eacute; differ);
// 0 when the name is none.
char32_t namedEntity(std::string_view name);

} // namespace norvane::interchange
