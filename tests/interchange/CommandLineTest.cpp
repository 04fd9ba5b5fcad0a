// bank-compiler import and export as a user runs them: formats told by content, one line per
// problem, the summary, the exit codes, and nothing written under --strict or outside the folder.
#include "interchange/Formats.h"

#include "tests/interchange/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

namespace norvane::interchange {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

struct Outcome {
    // Stays -1 when the process did not exit normally.
    int code = -1;
    std::string output; // stdout and stderr together
};

Outcome run(const std::string& arguments)
{
    Outcome result;
    // The arguments go to the shell unquoted, so a path with a space would split. stderr is merged
    // into the captured output.
    const std::string command = std::string(NORVANE_BANK_COMPILER) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    size_t n = 0;
    // Reads in 4096-byte chunks until fread returns 0 at end of output.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // WEXITSTATUS is only meaningful after a normal exit; a process ended by a signal reports -1.
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(CommandLine, ImportsTellsEachProblemAndExitsByWhatWasRefused)
{
    TempFolder temp;
    const fs::path good = temp.path() / "good.txt";
    const fs::path mixed = temp.path() / "mixed.gift";
    write(good, "Which one?\nA) a\nB) b\nANSWER: B\n");
    write(mixed, "$CATEGORY: Disks\n\nOne {=a ~b}\n\nTwo {=a =b}\n\nThree {~%50%a ~%50%b ~c}\n");

    Outcome r = run("import " + good.string() + " -o " + (temp.path() / "a").string());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("imported 1, refused 0, warnings 0"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(temp.path() / "a" / "good.yaml"));
    EXPECT_TRUE(fs::exists(temp.path() / "a" / "categories.yaml"));

    // Imported 3 is one question from good.txt and two from mixed.gift. One refusal gives exit
    // code 1, yet mixed.yaml is still written.
    r = run("import " + good.string() + " " + mixed.string() + " -o " + (temp.path() / "b").string());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find(mixed.string() + ":5: error: a short-answer question"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(mixed.string() + ":7: warning: option 3 carries 0%"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("imported 3, refused 1, warnings 1"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(temp.path() / "b" / "mixed.yaml"));

    r = run("import --strict " + mixed.string() + " -o " + (temp.path() / "c").string());
    EXPECT_EQ(r.code, 1) << r.output;
    // Under --strict the same refusal leaves no output folder behind.
    EXPECT_FALSE(fs::exists(temp.path() / "c"));

    // The format named: the Aiken file read as GIFT has no question in braces.
    r = run("import --format gift " + good.string() + " -o " + (temp.path() / "d").string());
    EXPECT_EQ(r.code, 2) << r.output;
}

// The eight cases exit with 2: prose of no known format, a missing input, an unknown format name,
// no input, no -o, an output folder already holding a file, an export of a missing source, and an
// export with no --format.
TEST(CommandLine, NothingReadableExitsTwo)
{
    TempFolder temp;
    const fs::path prose = temp.path() / "prose.txt";
    write(prose, "Just some notes.\nNo questions here.\n");
    fs::create_directories(temp.path() / "full");
    write(temp.path() / "full" / "kept.txt", "kept");
    const std::string out = " -o " + (temp.path() / "out").string();
    const std::string cases[] = {
        "import " + prose.string() + out,
        "import " + (temp.path() / "missing.gift").string() + out,
        "import --format word " + prose.string() + out,
        "import" + out,
        "import " + prose.string(),
        "import " + prose.string() + " -o " + (temp.path() / "full").string(),
        "export --format gift " + (temp.path() / "missing.yaml").string() + out,
        "export " + std::string(NORVANE_BANKS_DIR) + "/os/bank1.yaml" + out,
    };
    for (const std::string& arguments : cases) {
        const Outcome r = run(arguments);
        EXPECT_EQ(r.code, 2) << arguments << "\n" << r.output;
    }
    // None of the failed runs may create the output folder or remove what the full folder already
    // holds.
    EXPECT_FALSE(fs::exists(temp.path() / "out"));
    EXPECT_TRUE(fs::exists(temp.path() / "full" / "kept.txt"));
}

TEST(CommandLine, ExportsAndNamesWhatAikenLeavesOut)
{
    TempFolder temp;
    const std::string source = std::string(NORVANE_BANKS_DIR) + "/os/demo.yaml";
    Outcome r = run("export --format gift " + source + " -o " + (temp.path() / "demo.gift").string());
    EXPECT_EQ(r.code, 0) << r.output;
    r = run("export --format aiken " + source + " -o " + (temp.path() / "demo.txt").string());
    // The demo bank holds a multiple-answer question, so the Aiken export exits 1 and names it as
    // left out.
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("is left out: it is a multiple-answer question"), std::string::npos) << r.output;
    r = run("import " + (temp.path() / "demo.gift").string() + " " + (temp.path() / "demo.txt").string() + " -o "
            + (temp.path() / "back").string());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(temp.path() / "back" / "demo.yaml"));
    // Both files come from a bank named demo, so the second import gets "demo-2.yaml" rather than
    // overwriting the first.
    EXPECT_TRUE(fs::exists(temp.path() / "back" / "demo-2.yaml"));
}

TEST(Formats, AreToldByContent)
{
    // An XML declaration and comment before the quiz root still give MoodleXml. Both namespace
    // spellings give Qti, and so do the four leading bytes of the fourth case. A byte-order mark
    // before a known header gives Csv. Braces in "${HOME}" do not turn an Aiken file into GIFT.
    // HTML, or prose with braces but no answers, gives no format.
    const std::pair<std::string, std::optional<Format>> cases[] = {
        {"<?xml version=\"1.0\"?>\n<!-- c -->\n<quiz><question type=\"category\"/></quiz>", Format::MoodleXml},
        {"<assessmentItem xmlns=\"http://www.imsglobal.org/xsd/imsqti_v2p1\"/>", Format::Qti},
        {"<qti-assessment-item xmlns=\"http://www.imsglobal.org/xsd/imsqtiasi_v3p0\"/>", Format::Qti},
        {std::string("PK\x03\x04rest", 8), Format::Qti},
        {"\xEF\xBB\xBFquestion,answer1,answer2,correct\nq,a,b,A\n", Format::Csv},
        {"Q?\nA) a\nB) b\nANSWER: A\n", Format::Aiken},
        {"Which command prints ${HOME}?\nA. echo\nB. ls\nANSWER: A\n", Format::Aiken},
        {"// c\nQ {=a ~b}\n", Format::Gift},
        {"Q {T}\n", Format::Gift},
        {"<html><body>no</body></html>", std::nullopt},
        {"plain notes {with braces}", std::nullopt},
    };
    for (const auto& [bytes, format] : cases)
        EXPECT_EQ(detectFormat(bytes), format) << bytes;
}

} // namespace
} // namespace norvane::interchange
