#pragma once
// The help pages that ship with every program: HTML files in the help folder of its run folder
// (the build copies them from shell/help/). The information screens' links open them through
// the desktop's browser as file: addresses, so they work without a network. Every address the
// program links to is made here.
#include <array>
#include <filesystem>
#include <string>

namespace norvane::shell {

enum class HelpPage { Contents, Navigation, Certification, ReadMe, Ordering };

inline constexpr std::array<HelpPage, 5> kAllHelpPages = {HelpPage::Contents, HelpPage::Navigation,
                                                          HelpPage::Certification, HelpPage::ReadMe,
                                                          HelpPage::Ordering};

// The page's file name ("navigation.html").
std::string helpPageFile(HelpPage page);
// Where the page lies below a run folder: <runFolder>/help/<file>.
std::filesystem::path helpPagePath(const std::filesystem::path& runFolder, HelpPage page);
// The page's file: address below a run folder (made absolute).
std::string helpAddress(const std::filesystem::path& runFolder, HelpPage page);
// What the candidate is told when a help link does not open: a page file that is not there is
// named; without the desktop's opener of addresses (`openerInstalled` false) the package that
// brings it; anything else is the browser's failure.
std::string helpLinkProblem(const std::string& address, bool openerInstalled);

} // namespace norvane::shell
