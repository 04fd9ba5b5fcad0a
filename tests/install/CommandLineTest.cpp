// --help and --version of the four programs, answered before any window exists.
#include "programs/CommandLine.h"

#include <gtest/gtest.h>

namespace norvane::programs {
namespace {

// The profile's edition is put first as the program's name, as argv[0] would carry it; nothing
// comes back when the program should start.
std::optional<CommandLineAnswer> full(const app::EditionProfile& profile, std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), profile.edition.c_str());
    return commandLineAnswer(static_cast<int>(arguments.size()), arguments.data(), profile);
}

// The text of an answer that ends the program well, or nothing.
std::optional<std::string> answer(const app::EditionProfile& profile, std::vector<const char*> arguments)
{
    const auto a = full(profile, std::move(arguments));
    if (!a)
        return std::nullopt;
    // Anything returned through answer must be a clean exit, so refusals are checked through full
    // instead.
    EXPECT_EQ(a->exitCode, 0);
    EXPECT_FALSE(a->isError);
    return a->text;
}

TEST(ProgramCommandLine, VersionAndHelpAreAnsweredAndEverythingElseStartsTheProgram)
{
    EXPECT_EQ(answer(app::quonProfile(), {"--version"}), "quon (Norvane) " NORVANE_VERSION "\n");
    // Toolkit options before --version are skipped, and the version is still answered.
    EXPECT_EQ(answer(app::veskoDemoProfile(), {"-platform", "xcb", "--version"}), "vesko_demo (Norvane) " NORVANE_VERSION "\n");
    EXPECT_EQ(answer(app::quonProfile(), {}), std::nullopt);
    EXPECT_EQ(answer(app::quonProfile(), {"-platform", "offscreen"}), std::nullopt);
}

// The toolkit's own options start the program; anything else is refused with exit 2.
TEST(ProgramCommandLine, AnArgumentNeitherTheProgramNorTheToolkitKnowsIsRefused)
{
    // Each toolkit option is taken together with its value, such as 800x600 and exam, and none of
    // them answers.
    for (std::vector<const char*> known : std::vector<std::vector<const char*>>{
             {"-platform", "offscreen"}, {"--platform", "offscreen"}, {"-style=fusion"}, {"-reverse"},
             {"-qwindowgeometry", "800x600", "-name", "exam"}})
        EXPECT_EQ(full(app::quonProfile(), known), std::nullopt) << known[0];
    // Near misses such as --versions are refused, and so is -platform when it has no value.
    for (std::vector<const char*> unknown : std::vector<std::vector<const char*>>{
             {"--versions"}, {"-x"}, {"quon09.mdb"}, {"-platform", "offscreen", "--bogus"}, {"-platform"}}) {
        const auto refused = full(app::quonProfile(), unknown);
        ASSERT_TRUE(refused.has_value()) << unknown[0];
        EXPECT_EQ(refused->exitCode, 2);
        EXPECT_TRUE(refused->isError);
        // The refusal names the last argument: --bogus in the fourth case, and -platform itself in
        // the last.
        EXPECT_EQ(refused->text.rfind("quon: unknown argument '" + std::string(unknown.back()) + "'\n", 0), 0u)
            << refused->text;
        EXPECT_NE(refused->text.find("quon --help"), std::string::npos);
    }
}

TEST(ProgramCommandLine, HelpTellsTheEditionItsStoreAndTheLauncher)
{
    // value_or("") turns a missing answer into an empty text, so each part fails on its own with
    // the text shown.
    const std::string quon = answer(app::quonProfile(), {"--help"}).value_or("");
    for (const char* part : {"Usage: quon [--help | --version]", "operating systems: 3 exam banks", "80 questions",
                             "90 minutes", "pass mark 700/1000", "quon09.mdb", "'norvane quon'", "norvane/quon"})
        EXPECT_NE(quon.find(part), std::string::npos) << part << " in\n" << quon;
    // -h answers just as --help does.
    const std::string demo = answer(app::veskoDemoProfile(), {"-h"}).value_or("");
    for (const char* part : {"core hardware: one demo exam bank", "15 questions", "vesko009.mdb", "pass mark 760/1000"})
        EXPECT_NE(demo.find(part), std::string::npos) << part << " in\n" << demo;
}

} // namespace
} // namespace norvane::programs

namespace norvane::programs {
namespace {

// The program on the user's own banks takes one file of questions beside the toolkit's options.
TEST(ProgramCommandLine, TheCustomProgramTakesOneFile)
{
    // The file named on the command line comes back through the reference parameter.
    auto run = [](std::vector<const char*> arguments, std::string& file) {
        arguments.insert(arguments.begin(), "norvane_custom");
        return customCommandLineAnswer(static_cast<int>(arguments.size()), arguments.data(), file);
    };
    // A left-over value shows that a start with no file resets it to empty.
    std::string file = "left over";
    EXPECT_EQ(run({}, file), std::nullopt);
    EXPECT_EQ(file, "");
    EXPECT_EQ(run({"-platform", "offscreen", "my bank.gift"}, file), std::nullopt);
    EXPECT_EQ(file, "my bank.gift");
    // Only one file is taken, so the second one is refused with exit 2.
    const auto two = run({"a.gift", "b.gift"}, file);
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(two->exitCode, 2);
    EXPECT_EQ(two->text.rfind("norvane_custom: unknown argument 'b.gift'", 0), 0u) << two->text;
    // --help is still answered after a file has been given.
    const auto help = run({"a.gift", "--help"}, file);
    ASSERT_TRUE(help.has_value());
    EXPECT_NE(help->text.find("Usage: norvane_custom [FILE]"), std::string::npos);
    EXPECT_EQ(run({"--version"}, file)->text, "norvane_custom (Norvane) " NORVANE_VERSION "\n");
}

} // namespace
} // namespace norvane::programs
