#pragma once
#include <string_view>

namespace norvane::store::detail {

// Compares two names the way the store does: letter case ignored.
bool sameName(std::string_view a, std::string_view b);

} // namespace norvane::store::detail
