// --help and --version of the four programs, answered before any window exists.
#include "programs/CommandLine.h"

#include <gtest/gtest.h>

namespace norvane::programs {
namespace {

std::optional<std::string> answer(const app::EditionProfile& profile, std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), profile.edition.c_str());
    return commandLineAnswer(static_cast<int>(arguments.size()), arguments.data(), profile);
}

TEST(ProgramCommandLine, VersionAndHelpAreAnsweredAndEverythingElseStartsTheProgram)
{
    EXPECT_EQ(answer(app::quonProfile(), {"--version"}), "quon (Norvane) 2.6.0\n");
    EXPECT_EQ(answer(app::veskoDemoProfile(), {"-platform", "xcb", "--version"}), "vesko_demo (Norvane) 2.6.0\n");
    EXPECT_EQ(answer(app::quonProfile(), {}), std::nullopt);
    EXPECT_EQ(answer(app::quonProfile(), {"-platform", "offscreen"}), std::nullopt);
    EXPECT_EQ(answer(app::quonProfile(), {"--versions"}), std::nullopt);
}

TEST(ProgramCommandLine, HelpTellsTheEditionItsStoreAndTheLauncher)
{
    const std::string quon = answer(app::quonProfile(), {"--help"}).value_or("");
    for (const char* part : {"Usage: quon [--help | --version]", "operating systems: 3 exam banks", "80 questions",
                             "90 minutes", "pass mark 700/1000", "quon09.mdb", "'norvane quon'", "norvane/quon"})
        EXPECT_NE(quon.find(part), std::string::npos) << part << " in\n" << quon;
    const std::string demo = answer(app::veskoDemoProfile(), {"-h"}).value_or("");
    for (const char* part : {"core hardware: one demo exam bank", "15 questions", "vesko009.mdb", "pass mark 760/1000"})
        EXPECT_NE(demo.find(part), std::string::npos) << part << " in\n" << demo;
}

} // namespace
} // namespace norvane::programs
