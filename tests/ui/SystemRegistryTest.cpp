// The registry on Linux: it answers the system-information tool's key with a tool found on the
// search path, and nothing else.
#include "tests/support/TempDir.h"
#include "ui/LinuxSystemRegistry.h"

#include <gtest/gtest.h>

#include <fstream>

namespace norvane::testing {
namespace {

// Writes a shell script and gives only its owner read, write and execute rights. The execute right
// is what makes it count as a program, as the plain file in the next test shows.
void makeProgram(const std::filesystem::path& file)
{
    std::ofstream(file) << "#!/bin/sh\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

QStringList folders(const TempDir& dir)
{
    return {QString::fromStdString(dir.path().string())};
}

TEST(LinuxSystemRegistry, AnswersTheToolKeyWithAProgramFoundOnTheSearchPath)
{
    TempDir dir;
    makeProgram(dir.path() / "kinfocenter");
    makeProgram(dir.path() / "hardinfo");
    ui::LinuxSystemRegistry registry(folders(dir));

    const auto key = registry.openKey(ui::RegistryRoot::LocalMachine, ui::LinuxSystemRegistry::toolKeyName(),
                                      ui::kRegistryReadAccess);
    ASSERT_TRUE(key);
    std::vector<char> buffer(1024, '\0');
    const auto query = registry.queryValue(*key, "PATH", buffer);
    ASSERT_TRUE(query);
    EXPECT_EQ(query->type, ui::kRegistryString);
    // Both tools exist, yet hardinfo is the answer: the order of the registry's known tools
    // decides, not the order in which the files were made.
    const std::string expected = (dir.path() / "hardinfo").string(); // the first of the known tools
    EXPECT_EQ(std::string(buffer.data()), expected);
    // The size counts the closing zero, so a path of n characters gives n + 1.
    EXPECT_EQ(query->size, expected.size() + 1); // with its closing zero
    EXPECT_FALSE(registry.queryValue(*key, "OTHER", buffer));
    registry.closeKey(*key);
}

TEST(LinuxSystemRegistry, RefusesWithoutAToolOtherKeysAndWriteAccess)
{
    TempDir empty;
    // A file named like a tool but not executable does not count, so the tool key cannot be
    // opened.
    std::ofstream(empty.path() / "hardinfo") << "not a program";
    ui::LinuxSystemRegistry none(folders(empty));
    EXPECT_FALSE(none.openKey(ui::RegistryRoot::LocalMachine, ui::LinuxSystemRegistry::toolKeyName(),
                              ui::kRegistryReadAccess));

    TempDir dir;
    makeProgram(dir.path() / "hardinfo");
    ui::LinuxSystemRegistry registry(folders(dir));
    EXPECT_FALSE(registry.openKey(ui::RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location",
                                  ui::kRegistryReadAccess));
    // Any access other than the read access is refused, even on the tool key. The next line opens
    // the same key with read access, which shows the refusal came from the access value alone.
    EXPECT_FALSE(registry.openKey(ui::RegistryRoot::LocalMachine, ui::LinuxSystemRegistry::toolKeyName(), 0x2003F));
    EXPECT_TRUE(registry.openKey(ui::RegistryRoot::LocalMachine, ui::LinuxSystemRegistry::toolKeyName(),
                                 ui::kRegistryReadAccess));
}

} // namespace
} // namespace norvane::testing
