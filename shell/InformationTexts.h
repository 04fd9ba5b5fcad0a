#pragma once
// The texts of the four information screens, the same in every edition.
#include <string>

namespace norvane::shell {

// Screen 1 Navigation, 2 Certification, 3 Read Me, 4 Ordering.
const std::string& informationText(int screen);

} // namespace norvane::shell
