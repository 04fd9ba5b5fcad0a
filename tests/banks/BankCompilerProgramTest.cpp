// The bank-compiler program as the build runs it: a real edition's name, exit codes, messages
// on stderr, and an earlier store left alone when the sources are refused.
#include "tests/support/TempDir.h"
#include "tests/banks/StoreRows.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary, so two stores can be compared byte for byte. A file that cannot
// be opened yields an empty string rather than an exception.
std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Parent folders are created first, and trunc makes rewriting a source replace its whole earlier
// text.
void writeFile(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Sources of quon_demo in the smallest form it accepts: one category, one bank of 15, keys spread
// over the four positions.
void writeQuonDemoSources(const fs::path& banks, int correctOfQuestion4)
{
    // The edition names one bank, demo.yaml, and gives number_of_questions as the quoted string
    // "15", the same as the demo's exam size.
    writeFile(banks / "editions" / "quon_demo.yaml",
              "subject: os\nbanks: [demo.yaml]\ntest_information:\n  test_name: Demo\n  author_name: Norvane\n"
              "  copyright_date: Copyright 2026 Norvane\n  test_description: One exam.\n"
              "  test_disclaimer: As is.\n  number_of_questions: \"15\"\n");
    writeFile(banks / "os" / "categories.yaml", "categories: [Everything]\n");
    std::string bank = "questions:\n";
    // Keys follow id % 4 + 1: id 1 gives 2, id 2 gives 3, id 3 gives 4, and id 4 would give 1.
    // Question 4 takes the parameter instead, so passing 1 reproduces the pattern and any other
    // value changes only that key.
    for (int id = 1; id <= 15; ++id)
        bank += "  - {id: " + std::to_string(id) + ", category: 0, type: single_answer, question: \"Question "
            + std::to_string(id) + "?\", answers: [a, b, c, d], correct: ["
            + std::to_string(id == 4 ? correctOfQuestion4 : id % 4 + 1) + "], explanation: Because.}\n";
    writeFile(banks / "os" / "bank1.yaml", bank);
    // The demo takes all 15 questions, listed in reverse.
    writeFile(banks / "os" / "demo.yaml", "from: bank1.yaml\nids: [15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1]\n");
}

// exitCode stays -1 when the program did not end by exiting.
struct ProgramRun {
    int exitCode = -1;
    std::string errors;
};

// NORVANE_BANK_COMPILER must expand to a string literal, because it is joined to the quotes by
// literal concatenation. stdout is discarded and stderr goes to a file in the temp folder, which
// each run overwrites. Paths are single-quoted for the shell.
ProgramRun runCompiler(const TempDir& dir, const std::string& arguments)
{
    const fs::path errors = dir.path() / "stderr.txt";
    const std::string command = "'" NORVANE_BANK_COMPILER "' " + arguments + " >/dev/null 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status. Only a normal exit yields a code; a process ended by a
    // signal gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(errors)};
}

TEST(BankCompilerProgram, BuildsTheStoreAndKeepsItWhenLaterSourcesAreRefused)
{
    TempDir dir;
    const fs::path banks = dir.path() / "banks";
    const fs::path run = dir.path() / "run";
    const std::string arguments = "--edition quon_demo --banks '" + banks.string() + "' --out '" + run.string() + "'";

    // Key 1 for question 4 fits the spread pattern, so this build must succeed.
    writeQuonDemoSources(banks, 1);
    const ProgramRun built = runCompiler(dir, arguments);
    ASSERT_EQ(built.exitCode, 0) << built.errors;
    const fs::path store = run / "quon009.mdb";
    EXPECT_EQ(StoreRows(store).number("SELECT count(*) FROM RAV_Exam1"), 15);
    // The first store's bytes are kept so the refused build can be shown to leave them untouched.
    const std::string firstStore = readFile(store);

    // Position 9 is outside the four answers, so this build is refused with exit code 1.
    writeQuonDemoSources(banks, 9);
    const ProgramRun refused = runCompiler(dir, arguments);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.errors.find("bank1.yaml:5: error: question 4: correct answer position 9 is outside 1..4"),
              std::string::npos)
        << refused.errors;
    EXPECT_NE(refused.errors.find("no store written"), std::string::npos) << refused.errors;
    // The file must be byte-identical, not merely still present.
    EXPECT_EQ(readFile(store), firstStore);
}

// The bank stamp follows the content: rebuilt (anywhere, at any time) from unchanged sources a
// store keeps its stamp, so users' copies stay; any change of content gives another.
TEST(BankCompilerProgram, TheBankStampChangesWhenAndOnlyWhenTheContentDoes)
{
    TempDir dir;
    const fs::path banks = dir.path() / "banks";
    // Each call builds into a new folder and reads SQLite's user_version from the store as the
    // stamp.
    auto stampOf = [&](const std::string& folder) {
        const fs::path run = dir.path() / folder;
        const ProgramRun built =
            runCompiler(dir, "--edition quon_demo --banks '" + banks.string() + "' --out '" + run.string() + "'");
        EXPECT_EQ(built.exitCode, 0) << built.errors;
        return StoreRows(run / "quon009.mdb").number("PRAGMA user_version");
    };
    writeQuonDemoSources(banks, 1);
    const long long first = stampOf("first");
    // A positive stamp rules out an unset user_version, which reads as 0.
    EXPECT_GT(first, 0);
    EXPECT_EQ(stampOf("again"), first);
    // A file in the subject folder that no edition or bank names must not affect the stamp.
    writeFile(banks / "os" / "README.txt", "not a source the store is built from");
    EXPECT_EQ(stampOf("again-with-notes"), first);

    // Changing one key changes the stamp, and restoring it brings back the first value, so the
    // stamp depends only on content.
    writeQuonDemoSources(banks, 2);
    const long long changedKey = stampOf("changed-key");
    EXPECT_NE(changedKey, first);
    writeQuonDemoSources(banks, 1);
    EXPECT_EQ(stampOf("changed-back"), first);
}

// Usage faults exit with 2, unlike refused sources, which exit with 1. The cases are an unknown
// edition, a missing --out, and an option beyond the three known ones.
TEST(BankCompilerProgram, RefusesUnknownEditionsAndIncompleteArguments)
{
    TempDir dir;
    const ProgramRun unknown = runCompiler(dir, "--edition quonx --banks x --out y");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.errors.find("unknown edition 'quonx'"), std::string::npos) << unknown.errors;
    EXPECT_EQ(runCompiler(dir, "--edition quon --banks x").exitCode, 2);
    EXPECT_EQ(runCompiler(dir, "--edition quon --banks x --out y --verbose").exitCode, 2);
}

} // namespace
} // namespace norvane::testing
