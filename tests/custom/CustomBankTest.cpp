// The user's own banks without windows: a GIFT file and a QTI package read for import and
// compiled into the per-user folder, the profile made from the stored settings, and imports
// that fail (full disk at any step, a read-only folder, a killed import's leftovers, damaged
// settings) leaving the folder as it was.
#include "custom/BankFolders.h"
#include "custom/CustomProfile.h"
#include "custom/ImportPreview.h"
#include "custom/InstallBank.h"
#include "store/Database.h"
#include "tests/custom/CustomFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <set>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;
using custom::BankSettings;

// Opens the named store in `workDir`, runs the query as a snapshot and returns the first column of
// the first row as text. Every store check therefore compares strings, such as "4" for a count.
// The column is looked up by the name the query gave it, so aliases and expressions work alike.
std::string cell(const fs::path& workDir, const std::string& storeName, const std::string& sql)
{
    store::Database db = store::Database::open(workDir, storeName);
    store::RecordSet set = db.openRecordSet(sql, store::RecordSetKind::Snapshot);
    return set.fieldAt(0, set.fieldName(0)).toText();
}

// Every path under `folder` with its size: what a failed import must leave unchanged.
std::set<std::string> tree(const fs::path& folder)
{
    // Paths are relative to `folder`. A regular file ends in ":" and its byte count, for example
    // "a/b.txt:120", and anything else ends in "/". Two trees compare equal only when the same
    // names exist with the same sizes.
    std::set<std::string> out;
    // Any iteration error ends the walk quietly, so a folder that is missing or unreadable gives
    // an empty or partial set rather than an exception.
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        out.insert(fs::relative(it->path(), folder).string() + (it->is_regular_file() ? ":" + std::to_string(it->file_size()) : "/"));
    return out;
}

// What one import produced: the parsed preview, the settings it was installed with, and the folder
// name that installBank returned.
struct Imported {
    custom::ImportPreview preview;
    BankSettings settings;
    std::string folder;
};

// Previews the file and takes the default settings from the bank's own name, question count and
// categories. It then installs through the default disk. An unimportable preview is only reported
// by the EXPECT, and the install is still attempted.
Imported importFile(const fs::path& file, const fs::path& workDir)
{
    Imported i{custom::previewImport(file), {}, {}};
    EXPECT_TRUE(i.preview.importable()) << i.preview.fault;
    i.settings = custom::defaultSettings(i.preview.bank.name, static_cast<int>(i.preview.bank.questions.size()),
                                         i.preview.bank.categories);
    i.settings.sourceFile = file;
    i.folder = custom::installBank(i.preview, i.settings, workDir);
    return i;
}

TEST(CustomImport, GiftFileRefusesItemsOfFiveAnswersAndCompilesTheRest)
{
    TempDir dir;
    const fs::path file = dir.path() / "Net Basics.gift";
    writeText(file, kGiftBank);
    const fs::path work = dir.path() / "work";
    fs::create_directory(work);

    const Imported i = importFile(file, work);
    EXPECT_EQ(i.preview.format, "gift");
    // Q4's three answers are taken as they are; Q5's five are more than the windows show.
    ASSERT_EQ(i.preview.bank.questions.size(), 4u);
    EXPECT_EQ(i.preview.bank.questions[3].answers.size(), 3u);
    EXPECT_EQ(i.preview.refused, 1);
    const auto refusal = std::find_if(i.preview.problems.begin(), i.preview.problems.end(),
                                      [](const auto& p) { return p.message.find("5 answers") != std::string::npos; });
    ASSERT_NE(refusal, i.preview.problems.end());
    EXPECT_EQ(refusal->line, 18); // Q5's line
    // The default exam size is the whole bank: the four importable questions.
    EXPECT_EQ(i.settings.questionsPerExam, 4);
    EXPECT_EQ(i.settings.minutes, 5); // 4 x 1.125 = 4.5, rounded up
    EXPECT_EQ(i.settings.passMark, 700);

    // The folder name is expected as "net-basics" for the bank name "Net Basics".
    EXPECT_EQ(i.folder, "net-basics");
    const std::vector<custom::InstalledBank> banks = custom::listBanks(work);
    ASSERT_EQ(banks.size(), 1u);
    EXPECT_EQ(banks[0].problem, "");
    EXPECT_EQ(banks[0].settings.name, "Net Basics");
    EXPECT_EQ(banks[0].settings.sourceFile, file);
    const std::string store = custom::storeFileName(i.folder);
    EXPECT_EQ(cell(work, store, "SELECT count(*) FROM RAV_Exam1"), "4");
    EXPECT_EQ(cell(work, store, "SELECT count(*) FROM cat"), "2");
    // Ordered by ID, only Q2 (the question with percentage-weighted answers) is expected to be
    // multiple_answer.
    EXPECT_EQ(cell(work, store, "SELECT group_concat(question_type) FROM (SELECT question_type FROM RAV_Exam11 ORDER BY ID)"),
              "single_answer,multiple_answer,single_answer,single_answer");
    // The three-answer question keeps its fourth place empty.
    EXPECT_EQ(cell(work, store, "SELECT answer3 || '|' || answer4 FROM RAV_Exam11 WHERE ID = 4"), "SCSI|");
    // 1 + 1 × 2 = 3 only when both of Q2's first two answers are marked correct: the two 50%
    // ranges.
    EXPECT_EQ(cell(work, store, "SELECT correctanswer1 + correctanswer2 * 2 FROM RAV_Exam11 WHERE ID = 2"), "3");
    // RAV_Exam1 is expected to carry no true value in these two key columns for any row, while
    // RAV_Exam11 holds Q2's key.
    EXPECT_EQ(cell(work, store, "SELECT count(*) FROM RAV_Exam1 WHERE correctanswer1 OR correctanswer2"), "0");
    EXPECT_EQ(cell(work, store, "SELECT number_of_questions FROM \"Test Information\""), "4");
    // Nothing of the import's own is left beside the bank.
    EXPECT_EQ(tree(work / custom::kBanksFolder).count(".import-net-basics-" + std::to_string(::getpid()) + "/"), 0u);
}

TEST(CustomImport, QtiPackageKeepsItsPictureBesideTheStore)
{
    TempDir dir;
    const fs::path file = dir.path() / "boards.zip";
    writeQtiPackage(file);
    const Imported i = importFile(file, dir.path());
    EXPECT_EQ(i.preview.format, "qti");
    ASSERT_EQ(i.preview.bank.questions.size(), 3u);
    const std::string diagram =
        cell(dir.path(), custom::storeFileName(i.folder), "SELECT diagram1 FROM RAV_Exam1 WHERE ID = 1");
    // The stored path is relative to the work folder given to the import, so joining it to
    // `dir.path()` must reach the copied picture.
    EXPECT_EQ(diagram, "banks/boards/exhibits/board.png");
    EXPECT_EQ(fs::file_size(dir.path() / diagram), pngBytes().size());
    // Only the first of the three items has an image, so two rows have no diagram.
    EXPECT_EQ(cell(dir.path(), custom::storeFileName(i.folder), "SELECT count(*) FROM RAV_Exam1 WHERE diagram1 IS NULL"), "2");
}

// The profile a bank's stored settings make: its size, time and texts where the shipped
// editions keep theirs, for small and large banks with one category and twenty.
TEST(CustomProfileFromData, SizesAndCategories)
{
    // Expected values from the bank's size. For example, 5 questions give 5 per exam and 6 minutes
    // (5 × 1.125 = 5.625, rounded up). 500 questions are capped at 80 per exam, with 80 × 1.125 =
    // 90 minutes. 20 questions give 20 and 23 (22.5 rounded up). The 500-question cases with 1 and
    // 20 categories expect the same numbers.
    struct Case {
        int questions;
        int categories;
        int perExam;
        int minutes;
    };
    for (const Case c : {Case{5, 1, 5, 6}, Case{500, 1, 80, 90}, Case{500, 20, 80, 90}, Case{20, 20, 20, 23}}) {
        SCOPED_TRACE(std::to_string(c.questions) + " questions, " + std::to_string(c.categories) + " categories");
        TempDir dir;
        const fs::path file = dir.path() / "Own Bank.gift";
        writeGiftBank(file, c.questions, c.categories);
        const Imported i = importFile(file, dir.path());
        const std::vector<custom::InstalledBank> banks = custom::listBanks(dir.path());
        ASSERT_EQ(banks.size(), 1u);
        ASSERT_EQ(banks[0].problem, "");
        const app::EditionProfile p = custom::customProfile(banks[0].settings, banks[0].folder);
        EXPECT_EQ(p.questionsPerExam, c.perExam);
        EXPECT_EQ(p.timeLimitMinutes, c.minutes);
        EXPECT_EQ(p.passMark, 700);
        // The notice is expected to end with a space.
        EXPECT_EQ(p.noticeText, "You will have " + std::to_string(c.perExam) + " questions and have to answer in "
                                    + std::to_string(c.minutes) + " minutes or less. ");
        EXPECT_EQ(p.examMenu[0].caption, "Own Bank");
        EXPECT_EQ(p.scoreSheetTitle, "Own Bank");
        EXPECT_EQ(p.examWindowCaptions[0], "Own Bank");
        EXPECT_NE(p.aboutDescription.find(std::to_string(c.questions) + " questions"), std::string::npos);
        EXPECT_TRUE(p.isSingleBank());
        EXPECT_TRUE(p.scoreDrawnOnly);
        EXPECT_EQ(banks[0].settings.categories.size(), static_cast<size_t>(c.categories));
        EXPECT_EQ(cell(dir.path(), p.storeFileName, "SELECT count(*) FROM cat"), std::to_string(c.categories));
        EXPECT_EQ(cell(dir.path(), p.storeFileName, "SELECT count(*) FROM RAV_Exam11"), std::to_string(c.questions));
    }
    // The shipped profiles keep their compiled values.
    EXPECT_FALSE(app::quonProfile().scoreDrawnOnly);
    EXPECT_EQ(app::quonProfile().categorySlots, 10);
}

TEST(CustomProfileFromData, SettingsThatMakeNoExamAreRefused)
{
    BankSettings good = custom::defaultSettings("B", 10, {"C"});
    EXPECT_EQ(custom::parseSettings(custom::settingsText(good), "b.conf").questionsPerExam, 10);
    // A newline and a backslash in the name must survive settingsText followed by parseSettings
    // unchanged.
    good.name = "Two\nlines \\ and a slash";
    EXPECT_EQ(custom::parseSettings(custom::settingsText(good), "b.conf").name, good.name);

    struct Case {
        std::string text;
        std::string reason;
    };
    // The header holds every key except questions_per_exam. Each case adds one bad line to it, and
    // the last case instead drops the category line to reach the "categories" refusal.
    const std::string header = "norvane-bank 1\nname=B\nbank_questions=10\ncategory=C\nminutes=5\n";
    for (const Case& c : {Case{"", "not the settings"}, Case{"SQLite format 3\n", "not the settings"},
                          Case{header + "questions_per_exam=11\n", "1 to 10 questions"},
                          Case{header + "questions_per_exam=ten\n", "not a whole number"},
                          Case{header + "questions_per_exam=5\npass_mark=1001\n", "pass mark"},
                          Case{"norvane-bank 1\nname=B\nbank_questions=10\nquestions_per_exam=5\nminutes=5\n", "categories"}}) {
        try {
            custom::parseSettings(c.text, "b.conf");
            // Reached only when parseSettings returned instead of throwing.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const custom::CustomBankError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            // `rfind(..., 0) == 0` holds only when the message begins with the file name it was
            // given.
            EXPECT_EQ(std::string(e.what()).rfind("b.conf", 0), 0u) << e.what();
        }
    }
}

// A disk that fails its N-th step as a full disk ("no space left") or a read-only one does.
class FailingDisk : public store::PosixDisk {
public:
    // `steps` counts every overridden operation in one shared sequence. The `failAt`-th call
    // throws before the real operation runs, so the failing step itself changes nothing. A
    // `failAt` below 1 never fires, because the count starts at 1.
    FailingDisk(int failAt, int error) : failAt_(failAt), error_(error) {}
    int steps = 0;
    void write(const fs::path& f, std::string_view b, bool p) override { step(f), PosixDisk::write(f, b, p); }
    void makeFolder(const fs::path& f) override { step(f), PosixDisk::makeFolder(f); }
    void syncFile(const fs::path& f) override { step(f), PosixDisk::syncFile(f); }
    void syncFolder(const fs::path& f) override { step(f), PosixDisk::syncFolder(f); }
    void rename(const fs::path& a, const fs::path& b) override { step(a), PosixDisk::rename(a, b); }
    // The step is counted first. With `swaps` false, the call reports no exchange without touching
    // the disk, which leaves the caller to do without the one-step swap.
    bool exchange(const fs::path& a, const fs::path& b) override { return step(a), swaps && PosixDisk::exchange(a, b); }
    bool swaps = true; // false: a file system that cannot swap two names in one step

private:
    void step(const fs::path& f)
    {
        // Whatever the operation, the exception is labelled "write" and carries `error_` as a
        // generic errno code, such as ENOSPC or EROFS.
        if (++steps == failAt_)
            throw fs::filesystem_error("write", f, std::error_code(error_, std::generic_category()));
    }
    int failAt_;
    int error_;
};

TEST(CustomImportFailure, FullDiskAtEveryStepChangesNothing)
{
    TempDir dir;
    const fs::path file = dir.path() / "boards.zip";
    writeQtiPackage(file);
    const fs::path work = dir.path() / "work";
    fs::create_directory(work);
    importFile(file, work); // one bank already there, which a failed import must leave alone
    const std::set<std::string> before = tree(work);

    const custom::ImportPreview preview = custom::previewImport(file);
    // The name "Second" differs from the bank already installed, so a successful run adds a second
    // folder rather than replacing the first.
    const BankSettings settings = custom::defaultSettings("Second", 3, preview.bank.categories);
    // The failing step moves one later on each pass. The loop ends at the first count where
    // installBank gets through every step. Each earlier count must throw and leave the whole tree
    // as it was.
    for (int failAt = 1;; ++failAt) {
        SCOPED_TRACE("step " + std::to_string(failAt));
        FailingDisk disk(failAt, ENOSPC);
        try {
            custom::installBank(preview, settings, work, disk);
            // Success must not come within the first three steps: each of those must have failed
            // and been undone.
            EXPECT_GT(failAt, 3);
            EXPECT_EQ(custom::listBanks(work).size(), 2u);
            break;
        } catch (const custom::CustomBankError& e) {
            const std::string message = e.what();
            // ENOSPC is expected to read as "the disk is full", with the message starting with the
            // quoted source path.
            EXPECT_EQ(message.rfind("Could not import \"" + file.string() + "\": the disk is full", 0), 0u) << message;
            EXPECT_NE(message.find("Nothing was changed."), std::string::npos);
            EXPECT_EQ(tree(work), before);
        }
    }
}

struct GiftToImport {
    // Declared first because members are initialised in declaration order: `file` and `work` below
    // read `dir.path()`.
    TempDir dir;
    fs::path file = dir.path() / "Net.gift";
    fs::path work = dir.path() / "work";
    custom::ImportPreview preview;
    BankSettings settings;
    GiftToImport()
    {
        writeText(file, kGiftBank);
        preview = custom::previewImport(file);
        settings = custom::defaultSettings("Net", 3, preview.bank.categories);
        // The banks folder exists before any import, so a test can change its permissions.
        fs::create_directories(work / custom::kBanksFolder);
    }
    // Tries the import; returns the message.
    std::string refused(store::DiskSteps& disk)
    {
        try {
            custom::installBank(preview, settings, work, disk);
        } catch (const custom::CustomBankError& e) {
            return e.what();
        }
        // Reached only when the install went through.
        ADD_FAILURE() << "imported";
        return {};
    }
};

// A changed file imported again: each question whose text is unchanged keeps its number, new
// ones are numbered after the earlier highest; a failure at any step keeps the earlier version.
TEST(CustomImportFailure, ANewVersionReplacesTheBankWholeOrNotAtAll)
{
    // The first pass lets the disk exchange the old and new folders in one step. The second
    // refuses the exchange, so the replacement must take its other path, and must still keep the
    // old version on every failure.
    for (const bool swaps : {true, false}) {
        SCOPED_TRACE(swaps ? "swapped in one step" : "stepped aside");
        TempDir dir;
        const fs::path file = dir.path() / "Net.gift";
        writeText(file, kGiftBank);
        const Imported first = importFile(file, dir.path());
        const std::set<std::string> before = tree(dir.path() / custom::kBanksFolder);

        std::string changed = kGiftBank;
        // Q0 is inserted before Q1, giving five importable questions, with Q5 still refused. Q1
        // and Q3 must keep IDs 1 and 3. Q0 comes first in the file yet must get ID 5, one past the
        // earlier highest of 4.
        changed.replace(changed.find("::Q1::"), 6, "::Q0:: Which tool tests a cable? {=Tester ~Crimper ~Punch ~Loupe}\n\n::Q1::");
        writeText(file, changed);
        const custom::ImportPreview preview = custom::previewImport(file);
        ASSERT_EQ(preview.bank.questions.size(), 5u);
        const BankSettings settings = custom::defaultSettings("Net", 5, preview.bank.categories);
        for (int failAt = 1;; ++failAt) {
            SCOPED_TRACE("step " + std::to_string(failAt));
            FailingDisk disk(failAt, ENOSPC);
            disk.swaps = swaps;
            try {
                custom::replaceBank(preview, settings, dir.path(), first.folder, disk);
                break;
            } catch (const custom::CustomBankError& e) {
                EXPECT_NE(std::string(e.what()).find("the disk is full"), std::string::npos) << e.what();
                // Only the banks folder is compared, since the source file beside it was rewritten
                // on purpose.
                EXPECT_EQ(tree(dir.path() / custom::kBanksFolder), before);
            }
        }
        const std::string store = custom::storeFileName(first.folder);
        EXPECT_EQ(cell(dir.path(), store, "SELECT count(*) FROM RAV_Exam11"), "5");
        EXPECT_EQ(cell(dir.path(), store, "SELECT ID FROM RAV_Exam11 WHERE question LIKE 'Which port%'"), "1");
        EXPECT_EQ(cell(dir.path(), store, "SELECT ID FROM RAV_Exam11 WHERE question LIKE 'Which level%'"), "3");
        EXPECT_EQ(cell(dir.path(), store, "SELECT ID FROM RAV_Exam11 WHERE question LIKE 'Which tool%'"), "5");
        EXPECT_EQ(custom::listBanks(dir.path()).size(), 1u);
        // After the loop the settings must record the new bank size of 5.
        EXPECT_EQ(custom::listBanks(dir.path())[0].settings.bankQuestions, 5);
    }
}

TEST(CustomImportFailure, ReadOnlyDiskOrFolderChangesNothing)
{
    GiftToImport g;
    const std::set<std::string> before = tree(g.work);
    // A disk mounted read-only refuses the first folder.
    FailingDisk readOnlyDisk(1, EROFS);
    const std::string message = g.refused(readOnlyDisk);
    EXPECT_NE(message.find("Net.gift\": the file or its folder is read-only"), std::string::npos) << message;
    EXPECT_EQ(tree(g.work), before);

    // The superuser ignores the folder's missing write bit, so the second half cannot fail as
    // expected and is skipped.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    // Read and search only, so the real disk's first write into the banks folder fails.
    fs::permissions(g.work / custom::kBanksFolder, fs::perms::owner_read | fs::perms::owner_exec);
    store::PosixDisk disk;
    EXPECT_NE(g.refused(disk).find("read-only"), std::string::npos);
    EXPECT_EQ(tree(g.work), before);
    // Write access comes back so the folder's contents can be deleted afterwards.
    fs::permissions(g.work / custom::kBanksFolder, fs::perms::owner_all);
}

TEST(CustomImportFailure, LeftoversOfAKilledImportAreNoBank)
{
    GiftToImport g;
    // An import killed while it compiled: a half-written store in its own folder, no settings.
    const fs::path killed = g.work / custom::kBanksFolder / ".import-net-999999";
    fs::create_directory(killed);
    writeText(killed / custom::kStoreName, "SQLite format 3");
    EXPECT_TRUE(custom::listBanks(g.work).empty());
    // A bank folder whose settings were cut short is listed with why, and names its file.
    fs::create_directory(g.work / custom::kBanksFolder / "cut");
    // Settings that stop after the name; the listing must report the problem and the file's path
    // within the banks folder.
    writeText(g.work / custom::kBanksFolder / "cut" / custom::kSettingsName, "norvane-bank 1\nname=Cut\n");
    ASSERT_EQ(custom::listBanks(g.work).size(), 1u);
    EXPECT_NE(custom::listBanks(g.work)[0].problem.find("cut/bank.conf"), std::string::npos);

    // An import with the default disk still succeeds beside both leftovers and takes the folder
    // "net".
    EXPECT_EQ(custom::installBank(g.preview, g.settings, g.work), "net");
    const std::vector<custom::InstalledBank> banks = custom::listBanks(g.work);
    ASSERT_EQ(banks.size(), 2u);
    // The damaged "cut" folder is expected first in the listing, and the new bank second.
    EXPECT_EQ(banks[1].folder, "net");
    EXPECT_EQ(banks[1].problem, "");
}

TEST(CustomImportFailure, UnreadableFilesAreRefusedWithTheirReason)
{
    TempDir dir;
    const fs::path notes = dir.path() / "notes.txt";
    writeText(notes, "just some notes\n");
    const custom::ImportPreview none = custom::previewImport(notes);
    // A file in neither format yields a preview that is not importable.
    EXPECT_FALSE(none.importable());
    EXPECT_EQ(custom::refusalMessage(none).rfind("Could not import \"" + notes.string() + "\": it is not a question bank", 0), 0u);

    const fs::path shortOnly = dir.path() / "short.gift";
    // The only question has five answers and is refused, so nothing remains to import. The refusal
    // is reported in "file:line: error:" form.
    writeText(shortOnly, "::A:: Pick {=a ~b ~c ~d ~e}\n");
    const custom::ImportPreview refused = custom::previewImport(shortOnly);
    EXPECT_EQ(refused.fault, "none of its questions can be imported");
    EXPECT_NE(custom::refusalMessage(refused).find("short.gift:1: error: 5 answers"), std::string::npos)
        << custom::refusalMessage(refused);
    // Installing a preview that is not importable throws, and the banks folder is not even
    // created.
    EXPECT_THROW(custom::installBank(refused, custom::defaultSettings("x", 1, {"x"}), dir.path()), custom::CustomBankError);
    EXPECT_FALSE(fs::exists(dir.path() / custom::kBanksFolder));
}

} // namespace
} // namespace norvane::testing
