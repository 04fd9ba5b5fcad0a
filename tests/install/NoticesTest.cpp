// What the launcher tells the user about their copy; main.cpp puts the update notice on screen
// as well when a desktop started it, since a menu shows no terminal.
#include "launcher/Notices.h"

#include <gtest/gtest.h>

namespace norvane::launcher {
namespace {

TEST(LauncherNotices, TheUpdateNoticeSaysWhereThePreviousCopyIsAndThatTheHistoryCameAlong)
{
    EXPECT_EQ(replacedNotice("/home/a/.local/share/norvane/quon.backup", true),
              "Norvane was updated: new question banks are installed. Your score history was carried over into the"
              " new copy. Your previous copy is kept in /home/a/.local/share/norvane/quon.backup.");
    EXPECT_EQ(replacedNotice("/home/a/.local/share/norvane/quon.backup", false),
              "Norvane was updated: new question banks are installed. Your previous copy is kept in "
              "/home/a/.local/share/norvane/quon.backup.");
    EXPECT_NE(postponedNotice().find("replaced at a later start"), std::string::npos);
}

} // namespace
} // namespace norvane::launcher
