/*
 * Gives the launcher the program's identity and a window icon. The theme's icon is preferred over
 * the installed file.
 */
#include "launcher/OnScreen.h"

#include "programs/Identity.h"

#include <QGuiApplication>
#include <QIcon>

namespace norvane::launcher {

std::filesystem::path installedIconFile(const InstalledLayout& layout)
{
    // Example: run folders "/usr/share/norvane" give
    // "/usr/share/icons/hicolor/128x128/apps/norvane.png".
    return layout.runFolders.parent_path() / "icons" / "hicolor" / "128x128" / "apps" / (std::string(kIconName) + ".png");
}

void takeProgramIdentity(const app::EditionProfile& profile, const std::filesystem::path& iconFile)
{
    programs::setProgramIdentity(profile);
    std::error_code missing;
    // A missing or empty path gives an empty fallback icon, which is used only when the theme has
    // none.
    const QIcon fromFile = !iconFile.empty() && std::filesystem::is_regular_file(iconFile, missing)
        ? QIcon(QString::fromStdString(iconFile.string()))
        : QIcon();
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QString::fromLatin1(kIconName), fromFile));
}

} // namespace norvane::launcher
