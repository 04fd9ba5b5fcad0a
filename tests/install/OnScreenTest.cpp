// The launcher's own message boxes belong to the program they are about: its window class and
// application id (so the desktop shows them with the program's entry) and its installed icon.
#include "launcher/OnScreen.h"
#include "tests/support/TempDir.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

namespace norvane::launcher {
namespace {

TEST(LauncherOnScreen, BoxesCarryTheProgramsClassIdAndInstalledIcon)
{
    const InstalledLayout layout{"/opt/x/bin", "/opt/x/share/norvane"};
    EXPECT_EQ(installedIconFile(layout), "/opt/x/share/icons/hicolor/128x128/apps/norvane.png");

    // The boxes are shown by a GUI application: icons need one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "norvane";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);

    testing::TempDir dir;
    const std::filesystem::path icon = dir.path() / "norvane.png";
    QImage picture(128, 128, QImage::Format_ARGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(QString::fromStdString(icon.string())));
    const app::EditionProfile* vesko = app::findEditionProfile("vesko_demo");
    ASSERT_NE(vesko, nullptr);
    takeProgramIdentity(*vesko, icon);
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "vesko_demo");
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "org.norvane.vesko_demo");
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
}

} // namespace
} // namespace norvane::launcher
