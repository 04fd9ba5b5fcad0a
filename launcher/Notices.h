#pragma once
// What the launcher tells the user about their copy (on stderr, and on screen when a desktop
// started it).
#include <filesystem>
#include <string>

namespace norvane::launcher {

// After a replacement: where the previous copy is kept, and that the score history (when there
// was one) came along, so the user need not fear for it.
std::string replacedNotice(const std::filesystem::path& backup, bool historyCarried);
// New banks are installed, but a program runs in the copy.
std::string postponedNotice();

} // namespace norvane::launcher
