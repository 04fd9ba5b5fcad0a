#include "programs/Identity.h"

#include <QGuiApplication>

namespace norvane::programs {

void setProgramIdentity(const app::EditionProfile& profile)
{
    // The X11 window class is the application name; the title bars and message boxes name
    // "Norvane" themselves.
    QCoreApplication::setApplicationName(QString::fromStdString(profile.edition));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(app::kVersionText));
    QGuiApplication::setDesktopFileName(QString::fromStdString("org.norvane." + profile.edition));
}

} // namespace norvane::programs
