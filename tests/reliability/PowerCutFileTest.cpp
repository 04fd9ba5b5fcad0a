// The power-cut campaign over the files written outside SQLite: each writer runs once on the
// real disk through a RecordingDisk; then, for a cut after every one of its steps and every
// order in which unsynced folder changes may have reached the disk (PowerCutDisk.h), what the
// writer puts in place is the old content or the new one, whole, never a mix or an empty file.
// A writer is one row of kWriters; a writer without its syncs is kept as a row that must fail.
#include "custom/InstallBank.h"
#include "launcher/UserCopy.h"
#include "study/timing/SettingsFile.h"
#include "tests/install/StampedStore.h"
#include "tests/reliability/PowerCutDisk.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iostream>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;

void writeText(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The launcher's folders under a test's root: an installed program and the user's copy of it.
launcher::UserCopyRequest requestIn(const fs::path& root)
{
    return {root / "share" / "quon", root / "home" / "quon", "quon09.mdb"};
}

void install(const fs::path& root, int stamp)
{
    const launcher::UserCopyRequest r = requestIn(root);
    fs::create_directories(r.installedFolder);
    fs::create_directories(r.userFolder.parent_path());
    fs::remove(r.installedFolder / r.storeFileName);
    writeStampedStore(r.installedFolder / r.storeFileName, stamp);
    writeText(r.installedFolder / "exhibits" / "q1.png", "picture " + std::to_string(stamp));
    writeText(r.installedFolder / "help" / "index.html", "<p>help</p>");
}

// A copy in use for a while: made by the launcher, with a score history of its own.
void copyInUse(const fs::path& root)
{
    install(root, 100);
    launcher::prepareUserCopy(requestIn(root));
    writeText(requestIn(root).userFolder / "history.sqlite", "the candidate's attempts");
}

// A bank of the user's own questions, imported into root/work from a GIFT file.
const char* kGift = "$CATEGORY: Networks\n\n::Q1:: Which port does plain web traffic use? {=80 ~21 ~22 ~25}\n\n"
                    "::Q2:: Which is a file system? {=ext4 ~ATA ~SCSI}\n";

std::pair<custom::ImportPreview, custom::BankSettings> importOf(const fs::path& root, const std::string& gift)
{
    writeText(root / "Net.gift", gift);
    custom::ImportPreview preview = custom::previewImport(root / "Net.gift");
    custom::BankSettings settings = custom::defaultSettings(
        "Net", static_cast<int>(preview.bank.questions.size()), preview.bank.categories);
    settings.sourceFile = root / "Net.gift";
    return {std::move(preview), std::move(settings)};
}

struct FileWriter {
    const char* name;
    std::function<void(const fs::path& root)> prepare;
    std::function<void(const fs::path& root, RecordingDisk& disk)> write;
    // What must be old or new, whole: a folder or a file, relative to the root.
    std::string watched;
    // Besides old and new, a tree the writer may leave after a cut (nothing: none).
    std::function<bool(const Tree& cut, const Tree& before)> alsoSound;
    bool faulty = false; // kept to show the campaign finds a writer without its syncs
};

// The watched part of a tree: the folder's files, or the one file.
Tree watchedPart(const Tree& tree, const std::string& watched)
{
    Tree part = subtree(tree, watched);
    if (auto it = tree.find(watched); it != tree.end())
        part[""] = it->second;
    if (tree.count(watched + "/"))
        part["/"] = "";
    return part;
}

const FileWriter kWriters[] = {
    // The PDF of a printed window and the history's CSV export (ui::writeWholeFile).
    {"ReplaceAFile", [](const fs::path& root) { writeText(root / "sheet.pdf", "the old sheet"); },
     [](const fs::path& root, RecordingDisk& disk) { ASSERT_FALSE(store::replaceFile(root / "sheet.pdf", "the new sheet, longer", disk)); },
     "sheet.pdf", {}, false},
    {"WriteANewFile", [](const fs::path&) {},
     [](const fs::path& root, RecordingDisk& disk) { ASSERT_FALSE(store::replaceFile(root / "history.csv", "a;b\n1;2\n", disk)); },
     "history.csv", {}, false},
    // The launcher's first copy of the installed folder.
    {"LauncherFirstCopy", [](const fs::path& root) { install(root, 100); },
     [](const fs::path& root, RecordingDisk& disk) { launcher::prepareUserCopy(requestIn(root), disk); }, "home/quon", {}, false},
    // An upgrade: a new copy with the history carried over, swapped in for the old copy.
    {"LauncherUpgrade",
     [](const fs::path& root) {
         copyInUse(root);
         install(root, 200);
     },
     [](const fs::path& root, RecordingDisk& disk) {
         ASSERT_EQ(launcher::prepareUserCopy(requestIn(root), disk).action, launcher::UserCopyAction::Replaced);
     },
     "home/quon", {}, false},
    // On a file system without the swap the old copy is renamed away first: after a cut the copy
    // may be missing, the old one whole as the backup; the next start makes a new copy.
    {"LauncherUpgradeWithoutTheSwap",
     [](const fs::path& root) {
         copyInUse(root);
         install(root, 200);
     },
     [](const fs::path& root, RecordingDisk& disk) {
         disk.canExchange = false;
         ASSERT_EQ(launcher::prepareUserCopy(requestIn(root), disk).action, launcher::UserCopyAction::Replaced);
     },
     "home/quon",
     [](const Tree& cut, const Tree& before) {
         return watchedPart(cut, "home/quon").empty() && watchedPart(cut, "home/quon.backup") == watchedPart(before, "home/quon");
     },
     false},
    // A store the user deleted, copied back in.
    {"LauncherRestoresTheStore",
     [](const fs::path& root) {
         copyInUse(root);
         fs::remove(requestIn(root).userFolder / "quon09.mdb");
     },
     [](const fs::path& root, RecordingDisk& disk) { launcher::prepareUserCopy(requestIn(root), disk); },
     "home/quon/quon09.mdb", {}, false},
    // The candidate's timing, chosen again.
    {"TimingSettings", [](const fs::path& root) { writeText(root / "timing-quon.conf", "limit=1.5\n"); },
     [](const fs::path& root, RecordingDisk& disk) {
         study::timing::TimingSettings untimed;
         untimed.limit = study::timing::LimitChoice::Untimed;
         study::timing::writeSettingsFile(root / "timing-quon.conf", untimed, disk);
     },
     "timing-quon.conf", {}, false},
    // An imported bank: its store, pictures and settings made under a temporary name, synced,
    // renamed into place.
    {"ImportABank", [](const fs::path& root) { fs::create_directories(root / "work"); },
     [](const fs::path& root, RecordingDisk& disk) {
         const auto [preview, settings] = importOf(root, kGift);
         ASSERT_EQ(custom::installBank(preview, settings, root / "work", disk), "net");
     },
     "work/banks/net", {}, false},
    // A changed file imported again: the new version swapped in for the earlier one.
    {"ImportANewVersion",
     [](const fs::path& root) {
         fs::create_directories(root / "work");
         const auto [preview, settings] = importOf(root, kGift);
         custom::installBank(preview, settings, root / "work");
     },
     [](const fs::path& root, RecordingDisk& disk) {
         const auto [preview, settings] = importOf(root, std::string(kGift) + "\n::Q3:: Which level mirrors two disks? {=RAID 1 ~RAID 0 ~RAID 5 ~JBOD}\n");
         custom::replaceBank(preview, settings, root / "work", "net", disk);
     },
     "work/banks/net", {}, false},
    // Written and renamed without a sync: after a cut the new name may hold an empty file.
    {"WithoutItsSyncs", [](const fs::path& root) { writeText(root / "settings", "old"); },
     [](const fs::path& root, RecordingDisk& disk) {
         disk.write(root / ".settings.new", "new", false);
         disk.rename(root / ".settings.new", root / "settings");
     },
     "settings", {}, true},
};

class PowerCutFile : public ::testing::TestWithParam<FileWriter> {};

TEST_P(PowerCutFile, AfterACutBetweenAnyTwoStepsTheFileIsOldOrNew)
{
    const FileWriter& writer = GetParam();
    TempDir temp;
    const fs::path root = fs::canonical(temp.path());
    writer.prepare(root);
    const Tree before = treeOf(root);
    RecordingDisk disk;
    writer.write(root, disk);
    ASSERT_FALSE(HasFatalFailure());
    const Tree after = treeOf(root);
    const Tree oldPart = watchedPart(before, writer.watched);
    const Tree newPart = watchedPart(after, writer.watched);
    ASSERT_NE(oldPart, newPart) << "the writer changes nothing";

    int cuts = 0;
    int unsound = 0;
    for (size_t done = 0; done <= disk.steps.size(); ++done) {
        for (const Tree& cut : treesAfterCut(before, root, disk.steps, done)) {
            ++cuts;
            const Tree part = watchedPart(cut, writer.watched);
            const bool sound = part == oldPart || part == newPart || (writer.alsoSound && writer.alsoSound(cut, before));
            if (!sound) {
                ++unsound;
                if (!writer.faulty)
                    ADD_FAILURE() << "a cut after step " << done << " of " << disk.steps.size() << " leaves "
                                  << part.size() << " entries of " << writer.watched << " that are neither old nor new";
            }
        }
    }
    if (writer.faulty) {
        EXPECT_GT(unsound, 0) << "the campaign misses a writer without its syncs";
    }
    std::cout << writer.name << ": " << disk.steps.size() << " steps, " << cuts << " cuts checked, " << unsound
              << " unsound\n";
}

// Named in failures, not dumped as bytes.
void PrintTo(const FileWriter& row, std::ostream* out) { *out << row.name; }

INSTANTIATE_TEST_SUITE_P(Writers, PowerCutFile, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<FileWriter>& row) { return std::string(row.param.name); });

} // namespace
} // namespace norvane::testing
