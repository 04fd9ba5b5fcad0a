/*
 * Maps each HelpPage to its HTML file under a run folder's help folder and turns that path into a
 * file: address. It also words the message shown when a help link fails to open.
 */
#include "shell/HelpPages.h"

#include <QUrl>

namespace norvane::shell {

std::string helpPageFile(HelpPage page)
{
    switch (page) {
    case HelpPage::Contents:
        return "index.html";
    case HelpPage::Navigation:
        return "navigation.html";
    case HelpPage::Certification:
        return "certification.html";
    case HelpPage::ReadMe:
        return "readme.html";
    case HelpPage::Ordering:
        return "ordering.html";
    }
    // Reached only by a value outside the five enumerators, such as a cast integer; it falls back
    // to the contents page.
    return "index.html";
}

std::filesystem::path helpPagePath(const std::filesystem::path& runFolder, HelpPage page)
{
    return runFolder / "help" / helpPageFile(page);
}

std::string helpAddress(const std::filesystem::path& runFolder, HelpPage page)
{
    // absolute resolves a relative run folder against the current directory, and lexically_normal
    // drops "." and ".." parts before the path becomes a file: URL.
    const std::filesystem::path file = std::filesystem::absolute(helpPagePath(runFolder, page)).lexically_normal();
    return QUrl::fromLocalFile(QString::fromStdString(file.string())).toString().toStdString();
}

std::string helpLinkProblem(const std::string& address, bool openerInstalled)
{
    const QUrl url(QString::fromStdString(address));
    // Only file: addresses are checked on disk. A missing page is named before the opener is
    // considered, since no browser could show it. The error_code keeps is_regular_file from
    // throwing.
    if (url.isLocalFile()) {
        const std::string file = url.toLocalFile().toStdString();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            return "The help page " + file + " is missing. Reinstall Norvane, or remove your copy of the program"
                   " to have it made afresh.";
    }
    if (!openerInstalled)
        return "Norvane could not open the help page " + address
            + ": no web browser can be started, as xdg-open is not installed (it comes with the package xdg-utils).";
    return "Norvane could not open the help page " + address + " in your web browser.";
}

} // namespace norvane::shell
