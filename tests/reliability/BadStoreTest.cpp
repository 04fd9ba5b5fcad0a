// Every bad store file of the table, at every point that opens the store: one message that
// names the file and what is wrong (none where the point only reads and the store reads well),
// no crash, the file byte-for-byte unchanged and no file left where none was.
#include "app/SingleCopy.h"
#include "app/Startup.h"
#include "exam/ExamDraw.h"
#include "exam/ExamWindows.h"
#include "results/ResultsWindows.h"
#include "review/ReviewWindows.h"
#include "store/Random.h"
#include "tests/reliability/BadStores.h"
#include "tests/shell/ShellHarness.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;

struct StorePoint {
    std::string name;
    bool writes = false;
    // The point as the program reaches it; store failures end up in the harness's messages.
    std::function<void(ShellHarness&)> run;
    // Whether the point opens the store at all: the start does not.
    bool opensStore = true;
    // Brings the program to the point while the store is still sound (the exam open, say).
    std::function<void(ShellHarness&)> prepare;
};

// The score sheet of an exam of bank 1 with the main window behind it, as End Exam leaves it.
void openScoreSheet(ShellHarness& p)
{
    p.context.windows.show("Form1");
    p.context.run.examCode = 1;
    p.context.windows.show("Form3");
}

// The exam window opened as the notice's OK opens it, under the failure guard of a handler.
void openExam(ShellHarness& p)
{
    p.context.run.examCode = 1;
    p.context.windows.runHandler([&] { p.context.windows.show("Form211"); });
}

const std::vector<StorePoint>& storePoints()
{
    static const std::vector<StorePoint> points = {
        {"ProgramStart", false,
         [](ShellHarness& p) {
             const app::SingleCopyLock lock(p.context.workDir, p.context.profile.storeFileName);
             if (app::mayStart(p.context, lock))
                 app::Main(p.context);
         },
         false, nullptr},
        {"TestInformationScreen", false,
         [](ShellHarness& p) {
             p.context.run.examCode = 1;
             p.context.windows.show("frmSplash");
         },
         true, nullptr},
        // The exam's opening draw, run as a window's handler runs it.
        {"Draw", true,
         [](ShellHarness& p) {
             store::FixedSeedRandom random(7);
             p.context.windows.runHandler([&] { exam::drawExamQuestions(p.context, 1, random); });
         },
         true, nullptr},
        // The exam window's opening: the draw, then the drawn questions and the key read.
        {"ExamStart", true,
         [](ShellHarness& p) {
             openExam(p);
             if (!p.loaded("Form211")) {
                 EXPECT_EQ(p.context.run.questionNumber, 0) << "the failed opening changed the run state";
             }
         },
         true, nullptr},
        // Show Answer in an exam opened on the sound store: the shown question is written, then read.
        {"ShowAnswer", true,
         [](ShellHarness& p) { p.window("Form211").control<QPushButton>(QStringLiteral("Command1"))->click(); }, true,
         openExam},
        // The score sheet's opening: the score worked out and the category rows written.
        {"ScoreSheet", true, [](ShellHarness& p) { p.context.windows.runHandler([&] { openScoreSheet(p); }); }, true,
         nullptr},
        // Exit on a score sheet opened on the sound store: the bank's marks cleared, and the main
        // window back whether they could be or not.
        {"Exit", true,
         [](ShellHarness& p) {
             p.window("Form3").fireTimerTicks(); // the sheet's first half second is over
             p.window("Form3").control<QPushButton>(QStringLiteral("CmdExit"))->click();
             EXPECT_TRUE(p.visible("Form1")) << "Exit keeps the candidate on the score sheet";
             EXPECT_EQ(p.context.windows.live("Form3"), nullptr);
         },
         true, [](ShellHarness& p) { p.context.windows.runHandler([&] { openScoreSheet(p); }); }},
        {"BankReview", false,
         [](ShellHarness& p) {
             p.context.windows.show("Form1");
             p.menuEntry("menuFileSubExam1")->trigger();
         },
         true, nullptr},
    };
    return points;
}

class BadStore : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {
protected:
    BadStore() : program(app::quonProfile())
    {
        program.store.addQuestions(1, 1, 80, 2);
        program.store.addCategories({"Installing", "Troubleshooting"});
        review::registerReviewWindows(program.context);
        exam::registerExamWindows(program.context);
        results::registerResultsWindows(program.context);
    }

    FaultyVfs vfs; // before the program, so every connection goes through it
    ShellHarness program;
};

TEST_P(BadStore, OneMessageNamingTheFileAndNothingChanged)
{
    const BadStoreCase& bad = badStoreCases()[std::get<0>(GetParam())];
    const StorePoint& point = storePoints()[std::get<1>(GetParam())];
    BadStoreSetup setup{program.store.dir(), program.store.fileName(), vfs, nullptr};
    if (point.prepare)
        point.prepare(program);
    bad.make(setup);
    const FolderImage before = folderImage(setup.dir);

    point.run(program);
    setup.holder.reset();
    const FolderImage after = folderImage(setup.dir);
    fs::permissions(setup.dir, fs::perms::owner_all); // so the folder can go, whatever follows

    const bool expectMessage = point.opensStore && (!bad.readable || point.writes);
    const auto& calls = program.services.messages.calls;
    ASSERT_EQ(calls.size(), expectMessage ? 1u : 0u) << (calls.empty() ? "" : calls[0].text);
    if (expectMessage) {
        EXPECT_NE(calls[0].text.find("\"quon09.mdb\""), std::string::npos) << calls[0].text;
        EXPECT_NE(calls[0].text.find(bad.problem), std::string::npos) << calls[0].text;
    }
    EXPECT_EQ(after, before);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<size_t, size_t>>& info)
{
    return badStoreCases()[std::get<0>(info.param)].name + "_At" + storePoints()[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(EveryCaseAtEveryPoint, BadStore,
                         ::testing::Combine(::testing::Range<size_t>(0, badStoreCases().size()),
                                            ::testing::Range<size_t>(0, storePoints().size())),
                         caseName);

// The sound store at the same points: no message, and the points that write do write.
TEST(SoundStore, EveryPointGoesOnWithoutAMessage)
{
    FaultyVfs vfs;
    ShellHarness program(app::quonProfile());
    program.store.addQuestions(1, 1, 80, 2);
    program.store.addCategories({"Installing", "Troubleshooting"});
    review::registerReviewWindows(program.context);
    exam::registerExamWindows(program.context);
    results::registerResultsWindows(program.context);
    for (const StorePoint& point : storePoints()) {
        if (point.prepare)
            point.prepare(program);
        point.run(program);
    }
    EXPECT_TRUE(program.services.messages.calls.empty());
    EXPECT_EQ(program.store.count("SELECT count(*) FROM tblRandom"), 80);
}

// A key the show-answer window cannot read, in an exam opened on a sound store: the look-up is
// refused before the shown question is recorded, and the exam stays on screen to go on with.
TEST(ShowAnswerOnABadKey, IsToldOnceAndLeavesTheExamOnScreenAndTheStoreAsItWas)
{
    for (const char* damage : {"DROP TABLE RAV_Exam11", "ALTER TABLE RAV_Exam11 DROP COLUMN explanation"}) {
        SCOPED_TRACE(damage);
        ShellHarness program(app::quonProfile());
        program.store.addQuestions(1, 1, 80, 2);
        exam::registerExamWindows(program.context);
        openExam(program);
        program.store.exec(damage);
        const FolderImage before = folderImage(program.store.dir());

        program.window("Form211").control<QPushButton>(QStringLiteral("Command1"))->click();
        ASSERT_EQ(program.services.messages.calls.size(), 1u);
        EXPECT_NE(program.services.messages.calls[0].text.find("is missing"), std::string::npos);
        EXPECT_TRUE(program.visible("Form211"));
        EXPECT_FALSE(program.visible("Form5"));
        EXPECT_EQ(folderImage(program.store.dir()), before);
    }
}

} // namespace
} // namespace norvane::testing
