// The paths that write, with the N-th write or sync failing as on a full disk or a failing
// device, for every N until the path gets through: each time the candidate gets one message,
// nothing crashes, the store passes its integrity check and holds the state before or after.
#include "store/BoundView.h"
#include "store/Catalogue.h"
#include "store/Draw.h"
#include "store/Random.h"
#include "tests/reliability/FaultyVfs.h"
#include "tests/shell/ShellHarness.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;

struct Fault {
    const char* name;
    int code;
    const char* told; // what the message says
};
const Fault kFaults[] = {
    {"DiskFull", SQLITE_FULL, "the disk is full"},
    {"IoError", SQLITE_IOERR_WRITE, "the disk reported an error"},
};

std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DiskFault : public ::testing::TestWithParam<Fault> {
protected:
    DiskFault() : program(app::quonProfile()) { program.store.addQuestions(1, 1, 90, 3); }

    void draw(unsigned seed)
    {
        store::FixedSeedRandom random(seed);
        program.context.windows.runHandler([&] {
            store::DrawQuestions(80, {program.store.dir(), program.store.fileName(), 1}, program.services.messages,
                                 random);
        });
    }
    // Puts the store back as it was; a journal left by a failed write goes too.
    void restore(const std::string& bytes)
    {
        fs::remove(program.store.dir() / (program.store.fileName() + "-journal"));
        std::ofstream(program.store.file(), std::ios::binary | std::ios::trunc) << bytes;
    }
    std::vector<std::string> drawn() const
    {
        return program.store.column("SELECT sl_no || ':' || ID FROM tblRandom ORDER BY sl_no, ID");
    }
    std::vector<std::string> marks(long id) const
    {
        return program.store.column("SELECT correctanswer1 || correctanswer2 || correctanswer3 || correctanswer4"
                                    " FROM RAV_Exam1 WHERE ID = " + std::to_string(id));
    }
    // The step failed in words, or got through without a word.
    void expectToldOnceOrNothing(bool failed)
    {
        const auto& calls = program.services.messages.calls;
        if (!failed) {
            EXPECT_TRUE(calls.empty()) << calls[0].text;
            return;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NE(calls[0].text.find("\"quon09.mdb\""), std::string::npos) << calls[0].text;
        EXPECT_NE(calls[0].text.find(GetParam().told), std::string::npos) << calls[0].text;
    }
    void expectIntact() const
    {
        EXPECT_EQ(program.store.column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    }

    FaultyVfs vfs;
    ShellHarness program;
};

TEST_P(DiskFault, TheDrawLeavesTheEarlierDrawOrTheNewOne)
{
    draw(3);
    const std::vector<std::string> before = drawn();
    const std::string baseline = bytesOf(program.store.file());
    draw(7);
    const std::vector<std::string> after = drawn();
    ASSERT_EQ(after.size(), 80u);
    ASSERT_NE(before, after);

    int injected = 0;
    for (int n = 1;; ++n) {
        restore(baseline);
        program.services.messages.calls.clear();
        vfs.failAt(n, GetParam().code);
        draw(7);
        const bool fired = vfs.fired();
        vfs.failAt(0, 0);
        const bool told = !program.services.messages.calls.empty();
        SCOPED_TRACE("failing write or sync " + std::to_string(n));
        expectToldOnceOrNothing(told);
        expectIntact();
        const std::vector<std::string> now = drawn();
        if (told)
            EXPECT_TRUE(now == before || now == after) << "a partial draw is left: " << now.size() << " rows";
        else
            EXPECT_EQ(now, after);
        if (!fired)
            break;
        ++injected;
        // The store takes the next draw as usual.
        program.services.messages.calls.clear();
        draw(7);
        EXPECT_TRUE(program.services.messages.calls.empty());
        EXPECT_EQ(drawn(), after);
        ASSERT_LT(n, 1000) << "the draw never got through";
    }
    std::cout << "draw: " << injected << " injected failures (" << GetParam().name << ")\n";
    RecordProperty("injected", injected);
    EXPECT_GT(injected, 0);
}

TEST_P(DiskFault, ASaveOnMoveWritesAllTheMarksOfTheQuestionOrNone)
{
    draw(7);
    const std::string baseline = bytesOf(program.store.file());

    int injected = 0;
    for (int n = 1;; ++n) {
        restore(baseline);
        program.services.messages.calls.clear();
        store::BoundView view(program.store.dir(), program.store.fileName(), store::BoundView::Mode::Updatable);
        view.setRecordSource(store::catalogue::examQuestions(1));
        view.refresh();
        const long id = view.fieldOrNull("tblRandom.id").toInt();
        const std::vector<std::string> before = marks(id);
        ASSERT_EQ(before, std::vector<std::string>{"0000"});
        for (const char* field : {"correctanswer1", "correctanswer2", "correctanswer4"})
            view.editField(field, store::Value(true));

        vfs.failAt(n, GetParam().code);
        program.context.windows.runHandler([&] { view.moveNext(); });
        const bool fired = vfs.fired();
        vfs.failAt(0, 0);
        SCOPED_TRACE("failing write or sync " + std::to_string(n));
        const bool told = !program.services.messages.calls.empty();
        expectToldOnceOrNothing(told);
        expectIntact();
        const std::vector<std::string> now = marks(id);
        if (told)
            EXPECT_TRUE(now == before || now == std::vector<std::string>{"1101"}) << now[0];
        else
            EXPECT_EQ(now, std::vector<std::string>{"1101"});
        if (!fired)
            break;
        ++injected;
        ASSERT_LT(n, 1000) << "the save never got through";
    }
    std::cout << "save on move: " << injected << " injected failures (" << GetParam().name << ")\n";
    RecordProperty("injected", injected);
    EXPECT_GT(injected, 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, DiskFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& p) { return std::string(p.param.name); });

} // namespace
} // namespace norvane::testing
