// Names from imported files never reach outside the chosen folders: pictures named beside a
// file are plain names of plain files within the size bound, and exports never write through a
// link.
#include "interchange/Csv.h"
#include "interchange/Formats.h"
#include "interchange/Gift.h"
#include "interchange/Mapping.h"
#include "interchange/SafeFiles.h"

#include "tests/interchange/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace norvane::interchange {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Binary mode stores the text byte for byte, and the temporary stream closes at the end of the
// statement, so the file is complete before the next step reads it.
void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(SafeFiles, PicturesBesideAFileArePlainFilesWithinTheBound)
{
    TempFolder temp;
    const fs::path quiz = temp.path() / "quiz";
    fs::create_directories(quiz);
    // The secret file sits one level above the quiz folder, so it can be reached only through
    // "..", an absolute path or the link made below.
    write(temp.path() / "secret.png", "outside");
    write(quiz / "ok.png", "PNG");
    write(quiz / "huge.png", std::string(2048, 'x'));
    fs::create_symlink(temp.path() / "secret.png", quiz / "link.png");
    Limits limits;
    // With a bound of 1024, the 2048-byte huge.png is over it, and the refusal message quotes that
    // bound.
    limits.maxPictureBytes = 1024;
    // An empty reason marks the one name expected to load; find of an empty string matches at 0,
    // so the message check passes for it whatever why holds.
    const std::pair<std::string, const char*> cases[] = {
        {"ok.png", ""},
        {"../secret.png", "not a plain file name"},
        {"/etc/passwd", "not a plain file name"},
        {".hidden", "not a plain file name"},
        {"link.png", "is a link"},
        {"huge.png", "more than the 1024"},
        {"missing.png", "cannot be read"},
    };
    for (const auto& [name, reason] : cases) {
        std::string why;
        const auto picture = loadPictureBeside(quiz, name, limits, why);
        EXPECT_EQ(picture.has_value(), *reason == '\0') << name;
        EXPECT_NE(why.find(reason), std::string::npos) << name << ": " << why;
    }
}

TEST(SafeFiles, AnImportedFileNamingAPictureOutsideItsFolderIsRefusedWithItsLine)
{
    TempFolder temp;
    write(temp.path() / "secret.png", "outside");
    fs::create_directories(temp.path() / "in");
    const fs::path csv = temp.path() / "in" / "q.csv";
    write(csv, "question,answer1,answer2,correct,picture\nQ,a,b,A,../secret.png\n");
    const std::string bytes = readRegularFile(csv, Limits{}.maxFileBytes);
    const Mapped mapped = mapToBank(readFormat(Format::Csv, csv, bytes, Limits{}), "q");
    EXPECT_TRUE(mapped.bank.questions.empty());
    ASSERT_EQ(mapped.problems.size(), 1u);
    EXPECT_EQ(mapped.problems[0].line, 2);
    EXPECT_NE(mapped.problems[0].message.find("not a plain file name"), std::string::npos);
}

TEST(SafeFiles, ExportNeverWritesThroughALink)
{
    TempFolder temp;
    write(temp.path() / "target.txt", "keep");
    // out.gift is a symbolic link to target.txt, so a writer that followed it would overwrite
    // "keep".
    fs::create_symlink(temp.path() / "target.txt", temp.path() / "out.gift");
    Bank bank;
    bank.name = "b";
    Question q;
    q.id = 1;
    q.category = "c";
    q.stem = "Q";
    q.answers = {"a", "b"};
    q.correct = {1};
    bank.questions = {q};
    EXPECT_THROW(writeFormat(Format::Gift, bank, temp.path() / "out.gift"), std::runtime_error);
    std::ifstream in(temp.path() / "target.txt");
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "keep");
    // Only the part after the last separator is kept, with either slash counting: "../../a
    // b/..\\c.png" gives "c.png".
    EXPECT_EQ(plainFileName("../../a b/..\\c.png", "x"), "c.png");
    // A name made only of dots is not usable, so the fallback "x" is returned.
    EXPECT_EQ(plainFileName("...", "x"), "x");
}

} // namespace
} // namespace norvane::interchange
