// Each program's windows carry its own class (X11) and application id (Wayland), which its menu
// entry names, so that a desktop matches a window to its entry and icon.
#include "programs/Identity.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace norvane::programs {
namespace {

TEST(ProgramIdentity, TheWindowClassIsTheProgramsName)
{
    for (const app::EditionProfile* profile : app::allEditionProfiles()) {
        setProgramIdentity(*profile);
        EXPECT_EQ(QCoreApplication::applicationName().toStdString(), profile->edition);
        EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "org.norvane." + profile->edition);
    }
}

} // namespace
} // namespace norvane::programs
