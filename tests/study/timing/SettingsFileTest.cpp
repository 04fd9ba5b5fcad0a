// The timing file: what it keeps, how a damaged one is refused (file, line, reason), and what
// the candidate meets when it is missing, damaged or cannot be written: one message at most,
// the standard timing, nothing else changed; each program's timing apart from the others'.
#include "study/timing/CandidateTiming.h"
#include "study/timing/SettingsFile.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/StoreLocks.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace norvane::study::timing {
namespace {

namespace fs = std::filesystem;

// Writes the text in binary mode, so "\r\n" and embedded NUL bytes reach the file unchanged; the
// temporary stream is flushed and closed at the end of the statement.
void write(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// Reads the whole file byte for byte through its stream buffer, so a test can compare exact
// contents.
std::string contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Round trip: the file is named after the program, an absent file reads as "nothing", and every
// field of each settings value comes back equal after writing.
TEST(SettingsFile, KeepsEverySettingAsItWasChosen)
{
    testing::TempDir dir;
    const fs::path file = settingsFilePath(dir.path(), "quon");
    EXPECT_EQ(file.filename(), "timing-quon.conf");
    // std::nullopt marks "no file"; a damaged file throws instead (see the refusal test), so the
    // two cases stay apart.
    EXPECT_EQ(readSettingsFile(file), std::nullopt) << "no file: nothing to read, no fault";

    // Differs from the defaults in limit, custom factor (39 quarters, ×9.75), clock and the
    // one-minute warning.
    TimingSettings custom;
    custom.limit = LimitChoice::Custom;
    custom.customQuarters = 39;
    custom.clock = ClockMode::Hidden;
    custom.warnAtOneMinute = false;
    // Untimed still carries 6 quarters, so a remembered factor must survive even while it has no
    // effect.
    TimingSettings untimed;
    untimed.limit = LimitChoice::Untimed;
    untimed.customQuarters = 6;
    untimed.clock = ClockMode::MinutesOnly;
    untimed.warnAtFiveMinutes = false;
    // Defaults are written first; each later write replaces the previous file, so a read that kept
    // stale keys would fail the next comparison.
    for (const TimingSettings& settings : {TimingSettings{}, custom, untimed}) {
        writeSettingsFile(file, settings);
        EXPECT_EQ(readSettingsFile(file), settings);
    }
    // The user's alone, as the rest of the folder.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Comment lines, blank lines, CRLF ends and spaces around key and value are accepted, and an
// unknown key ("language") is ignored rather than refused.
TEST(SettingsFile, ReadsCommentsBlankLinesWindowsLineEndsAndLeavesLaterKeysAlone)
{
    const TimingSettings read = parseTimingSettings(
        "# written by hand\r\n\r\n  limit = custom \r\ncustom=2.5\nclock=minutes\nwarn-1-minute=off\nlanguage=fr\n",
        "t.conf");
    EXPECT_EQ(read.limit, LimitChoice::Custom);
    // "custom=2.5" is kept as quarters: 2.5 × 4 = 10.
    EXPECT_EQ(read.customQuarters, 10);
    EXPECT_EQ(read.clock, ClockMode::MinutesOnly);
    // A key absent from the text keeps its default, here true.
    EXPECT_TRUE(read.warnAtFiveMinutes);
    EXPECT_FALSE(read.warnAtOneMinute);
    EXPECT_EQ(parseTimingSettings("", "t.conf"), TimingSettings{});
}

// Each refusal carries the file name exactly as passed, a 1-based line number (0 when the whole
// text is at fault, as with the size limit) and a reason found as a substring of what(). The
// custom factor is refused below 1, above 10, off a quarter step, or without a digit on each side
// of the point. The NUL case is built with an explicit length of 17 so the embedded '\0' is kept.
TEST(SettingsFile, RefusesADamagedFileNamingItsLineAndReason)
{
    const struct {
        std::string text;
        int line;
        const char* reason;
    } cases[] = {
        {"limit=standard\nclock=sideways\n", 2, "unknown clock \"sideways\""},
        {"limit=3\n", 1, "unknown time limit \"3\""},
        {"# one\nlimit\n", 2, "no \"=\""},
        {"custom=0.75\n", 1, "custom factor"},
        {"custom=10.25\n", 1, "custom factor"},
        {"custom=2.3\n", 1, "custom factor"},
        {"custom=.5\n", 1, "custom factor"},
        {"custom=1.\n", 1, "custom factor"},
        {"warn-5-minutes=yes\n", 1, "neither on nor off"},
        {"clock=hidden\nclock=seconds\n", 2, "given twice"},
        {std::string("limit=standard\n\0\n", 17), 2, "not text"},
        {std::string(kMaxSettingsFileBytes + 1, '#'), 0, "longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        // Only the first 40 characters go in the trace, so the 4097-byte case does not flood the
        // output.
        SCOPED_TRACE(c.text.substr(0, 40));
        try {
            parseTimingSettings(c.text, "/home/ada/timing-quon.conf");
            // Reached only if the parse returned instead of throwing.
            ADD_FAILURE() << "taken";
        } catch (const SettingsFileError& e) {
            EXPECT_EQ(e.file(), "/home/ada/timing-quon.conf");
            EXPECT_EQ(e.line(), c.line);
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// The candidate's side, through a program's context.
class CandidateTimingFile : public ::testing::Test {
protected:
    // The harness supplies the quon program's store folder and a scripted message service that
    // records each message shown.
    CandidateTimingFile() : program(app::quonProfile()) {}
    // Same name settingsFilePath gives for this program, placed in the store folder.
    fs::path file() const { return program.store.dir() / "timing-quon.conf"; }
    // Every message shown so far, in order; tests count these to check "one message at most".
    const std::vector<ui::testing::ScriptedMessages::Call>& told() { return program.services.messages.calls; }

    testing::ShellHarness program;
};

// A missing file gives the defaults silently and is not created by the load.
TEST_F(CandidateTimingFile, MissingIsTheStandardTimingWithoutAWord)
{
    EXPECT_EQ(loadTimingSettings(program.context), TimingSettings{});
    EXPECT_TRUE(told().empty());
    EXPECT_FALSE(fs::exists(file())) << "reading writes nothing";
}

TEST_F(CandidateTimingFile, DamagedIsToldOnceThenSetAsideAndTheStandardTimingUsed)
{
    write(file(), "limit=1.5\nclock=sideways\n");
    EXPECT_EQ(loadTimingSettings(program.context), TimingSettings{});
    ASSERT_EQ(told().size(), 1u);
    const std::string& text = told()[0].text;
    EXPECT_NE(text.find(file().string()), std::string::npos) << text;
    EXPECT_NE(text.find("line 2: unknown clock \"sideways\""), std::string::npos) << text;
    EXPECT_NE(text.find("The standard timing is used."), std::string::npos) << text;

    // Kept beside it for whoever wants to look; the next reading finds no file and says nothing.
    EXPECT_FALSE(fs::exists(file()));
    // Counts set-aside copies by their name prefix: exactly one must exist, hold the damaged bytes
    // unchanged, and have its path named in the message.
    int aside = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(program.store.dir()))
        if (entry.path().filename().string().starts_with("timing-quon-damaged-")) {
            ++aside;
            EXPECT_EQ(contents(entry.path()), "limit=1.5\nclock=sideways\n");
            EXPECT_NE(text.find(entry.path().string()), std::string::npos) << text;
        }
    EXPECT_EQ(aside, 1);
    // The original is gone, so this load finds no file and adds no message.
    EXPECT_EQ(loadTimingSettings(program.context), TimingSettings{});
    EXPECT_EQ(told().size(), 1u);
}

// The first save must succeed so there is a file whose bytes can be checked after the failed save.
TEST_F(CandidateTimingFile, UnwritableIsToldOnceAndTheFileKeepsWhatItHad)
{
    TimingSettings before;
    before.limit = LimitChoice::DoubleTime;
    ASSERT_TRUE(saveTimingSettings(program.context, before));
    const std::string kept = contents(file());
    TimingSettings after;
    after.limit = LimitChoice::Untimed;
    {
        testing::ObeyFilePermissions obey;
        // Read and execute only: entries in the folder can no longer be created or replaced.
        fs::permissions(program.store.dir(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(saveTimingSettings(program.context, after));
        // Full rights come back inside the block, before later steps read or save.
        fs::permissions(program.store.dir(), fs::perms::owner_all);
    }
    ASSERT_EQ(told().size(), 1u);
    // The path is quoted, followed directly by "could not be saved".
    EXPECT_NE(told()[0].text.find("\"" + file().string() + "\" could not be saved"), std::string::npos)
        << told()[0].text;
    // The failed save left the earlier file byte for byte.
    EXPECT_EQ(contents(file()), kept);
    // The earlier choice still loads, and no second message is added.
    EXPECT_EQ(loadTimingSettings(program.context), before);
    EXPECT_EQ(told().size(), 1u);
}

TEST_F(CandidateTimingFile, EachProgramKeepsItsOwnTiming)
{
    testing::ShellHarness other(app::veskoDemoProfile());
    // Two programs run from one folder (as the build's run folders allow) still keep apart.
    app::AppContext vesko(app::veskoDemoProfile(), program.store.dir(), other.services.services(), [] {});
    TimingSettings half;
    half.limit = LimitChoice::TimeAndAHalf;
    TimingSettings hidden;
    hidden.clock = ClockMode::Hidden;
    ASSERT_TRUE(saveTimingSettings(program.context, half));
    ASSERT_TRUE(saveTimingSettings(vesko, hidden));
    EXPECT_EQ(loadTimingSettings(program.context), half);
    EXPECT_EQ(loadTimingSettings(vesko), hidden);
    // The file name comes from the profile's name, "vesko_demo".
    EXPECT_TRUE(fs::exists(program.store.dir() / "timing-vesko_demo.conf"));
}

} // namespace
} // namespace norvane::study::timing
