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
    return "index.html";
}

std::filesystem::path helpPagePath(const std::filesystem::path& runFolder, HelpPage page)
{
    return runFolder / "help" / helpPageFile(page);
}

std::string helpAddress(const std::filesystem::path& runFolder, HelpPage page)
{
    const std::filesystem::path file = std::filesystem::absolute(helpPagePath(runFolder, page)).lexically_normal();
    return QUrl::fromLocalFile(QString::fromStdString(file.string())).toString().toStdString();
}

} // namespace norvane::shell
