// Test entry for windowed code: a QApplication on the offscreen platform (also while CTest
// lists the tests), with the font stand-ins installed.
#include "ui/Fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

namespace {
QtMessageHandler previousHandler = nullptr;

// The offscreen platform reports every window call it cannot carry out; that is no news.
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}
} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(quietOffscreenNotes);
    QApplication application(argc, argv);
    norvane::ui::installFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
