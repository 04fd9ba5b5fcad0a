// The program on the user's own banks through its real windows: a GIFT file opened from the
// Study menu and a QTI package named on the command line, each previewed, given its settings
// and imported; the Exam menu names them; an exam on each in the exam window, scored from the
// file's keys over the drawn questions; the wrong answers; the history's row; the choice of
// banks when there are more than three; and an import that fails, leaving the menus as they were.
#include "app/AppContext.h"
#include "custom/BankFolders.h"
#include "custom/CustomWindows.h"
#include "custom/Shelf.h"
#include "programs/AllWindows.h"
#include "results/WrongAnswers.h"
#include "store/BoundView.h"
#include "store/Database.h"
#include "store/Random.h"
#include "tests/custom/CustomFixtures.h"
#include "tests/support/TempDir.h"
#include "ui/OptionButton.h"
#include "ui/PictureBox.h"
#include "ui/TextBox.h"
#include "ui/testing/ScriptedServices.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>


namespace norvane::testing {
namespace {

namespace fs = std::filesystem;

// The program makes its per-user folder before anything else.
fs::path madeFolder(const fs::path& folder)
{
    fs::create_directories(folder);
    return folder;
}

struct CustomProgram {
    CustomProgram() : shelf(madeFolder(dir.path() / "user")), context(shelf.profile, shelf.workDir, services.services(), [] {})
    {
        shelf.chooseFile = [this] { return nextFile; };
        context.windows.setManualTimers(true);
        context.setDrawRandom(std::make_unique<store::FixedSeedRandom>(31));
        programs::registerAllWindows(context, false);
        custom::registerCustomWindows(context, shelf);
        context.windows.show("Form1");
    }

    ui::Window& window(const std::string& name) { return context.windows.instance(name); }
    bool visible(const std::string& name) const
    {
        const ui::Window* w = context.windows.live(name);
        return w && w->isVisible();
    }
    template <class C> C* control(const std::string& w, const char* name)
    {
        return window(w).control<C>(QString::fromLatin1(name));
    }
    void click(const std::string& w, const char* button) { control<QPushButton>(w, button)->click(); }
    QAction* entry(const char* name) { return window("Form1").form().findChild<QAction*>(QString::fromLatin1(name)); }
    std::string lastMessage() const { return services.messages.calls.empty() ? "" : services.messages.calls.back().text; }

    std::string cell(const std::string& sql)
    {
        store::Database db = store::Database::open(shelf.workDir, context.profile.storeFileName);
        store::RecordSet set = db.openRecordSet(sql, store::RecordSetKind::Snapshot);
        return set.fieldAt(0, set.fieldName(0)).toText();
    }

    // Answers each question on show from the key when `answer` says so, then End Exam.
    void takeExam(const std::function<bool(int)>& answer)
    {
        for (int i = 0; i < context.profile.questionsPerExam; ++i) {
            const std::string id = control<ui::TextBox>("Form211", "Text1")->text().toStdString();
            if (answer(i))
                for (int k = 1; k <= 4; ++k) {
                    if (cell("SELECT correctanswer" + std::to_string(k) + " FROM RAV_Exam11 WHERE ID = " + id) == "0")
                        continue;
                    auto* option = window("Form211").control<ui::OptionButton>(QStringLiteral("Option%1").arg(k));
                    if (option->isVisible())
                        option->click();
                    else
                        window("Form211").control<QCheckBox>(QStringLiteral("Check%1").arg(k))->click();
                }
            if (i + 1 < context.profile.questionsPerExam)
                click("Form211", "CmdNextQ");
        }
        click("Form211", "cmdEndExam");
    }

    void launch(const char* examEntry)
    {
        services.input.answers.push_back(std::string("Own Candidate"));
        entry(examEntry)->trigger();
        click("frmSplash", "Command1");
        click("Dialog", "OKButton");
        ASSERT_TRUE(visible("Form211"));
    }

    TempDir dir;
    ui::testing::ScriptedServices services;
    custom::Shelf shelf;
    app::AppContext context;
    std::optional<fs::path> nextFile;
};

TEST(CustomProgram, GiftAndQtiFromImportToTheHistory)
{
    CustomProgram p;
    EXPECT_FALSE(p.entry("mnuExamsub1")->isEnabled());
    EXPECT_EQ(p.entry("mnuExamsub1")->text(), "&1 (no bank)");

    // Study > Open Question Bank...: the preview and the settings with their defaults.
    const fs::path gift = p.dir.path() / "Net Basics.gift";
    writeText(gift, kGiftBank);
    p.nextFile = gift;
    p.entry("mnuStudyOpen")->trigger();
    ASSERT_TRUE(p.visible(custom::kImportWindow));
    EXPECT_EQ(p.control<QLabel>(custom::kImportWindow, "lblFound")->text(),
              "4 questions in 2 categories found; 1 item refused, 0 warnings.");
    auto* problems = p.control<QListWidget>(custom::kImportWindow, "lstProblems");
    ASSERT_EQ(problems->count(), 1);
    EXPECT_TRUE(problems->item(0)->text().contains(":18: error: 5 answers")) << problems->item(0)->text().toStdString();
    EXPECT_EQ(p.control<QSpinBox>(custom::kImportWindow, "spnQuestions")->maximum(), 4);
    EXPECT_EQ(p.control<QSpinBox>(custom::kImportWindow, "spnQuestions")->value(), 4);
    EXPECT_EQ(p.control<QSpinBox>(custom::kImportWindow, "spnMinutes")->value(), 5);
    EXPECT_EQ(p.control<QSpinBox>(custom::kImportWindow, "spnPassMark")->value(), 700);
    p.click(custom::kImportWindow, "cmdImport");
    EXPECT_FALSE(p.visible(custom::kImportWindow));
    EXPECT_EQ(p.lastMessage(), "The bank \"Net Basics\" was added to the Exam and Review menus.");
    EXPECT_EQ(p.entry("mnuExamsub1")->text(), "&1 Net Basics");
    EXPECT_TRUE(p.entry("mnuExamsub1")->isEnabled());

    // An exam of the whole bank (one question of three answers among them): two of four
    // answered from the key.
    p.launch("mnuExamsub1");
    EXPECT_EQ(p.window("Form211").form().windowTitle(), "Net Basics");
    p.takeExam([](int i) { return i < 2; });
    ASSERT_TRUE(p.visible("Form3"));
    EXPECT_EQ(p.control<QLabel>("Form3", "lblScoreObtained")->text(), "500/1000");
    EXPECT_EQ(p.control<QLabel>("Form3", "lblPassScore")->text(), "700/1000");
    EXPECT_EQ(p.control<QLabel>("Form3", "lblExamTitle")->text(), "Net Basics");
    EXPECT_EQ(p.control<QLabel>("Form3", "Label1")->text(), "Sorry, please try again!");
    p.click("Form3", "CmdAnswers");
    ASSERT_TRUE(p.visible("Form41"));
    EXPECT_EQ(p.context.windows.instanceAs<results::WrongAnswers>("Form41").view()->records().recordCount(), 2);
    p.click("Form41", "cmdScoreRep");
    p.window("Form3").fireTimerTicks(); // the sheet's first half second is over
    p.click("Form3", "CmdExit");
    ASSERT_TRUE(p.visible("Form1"));

    // The QTI package named on the command line: two of its three questions an exam.
    const fs::path qti = p.dir.path() / "boards.zip";
    writeQtiPackage(qti);
    custom::openForImport(p.context, qti);
    ASSERT_TRUE(p.visible(custom::kImportWindow));
    p.control<QSpinBox>(custom::kImportWindow, "spnQuestions")->setValue(2);
    EXPECT_EQ(p.control<QSpinBox>(custom::kImportWindow, "spnMinutes")->value(), 3);
    p.click(custom::kImportWindow, "cmdImport");
    EXPECT_EQ(p.entry("mnuExamsub1")->text(), "&1 boards");
    EXPECT_EQ(p.entry("mnuExamsub2")->text(), "&2 Net Basics");
    p.launch("mnuExamsub1");
    p.takeExam([](int) { return true; });
    // Scored over the two drawn questions, not the bank's three.
    EXPECT_EQ(p.control<QLabel>("Form3", "lblScoreObtained")->text(), "1000/1000");
    EXPECT_EQ(p.control<QLabel>("Form3", "Label1")->text(), "Congratulations!");
    p.window("Form3").fireTimerTicks(); // the sheet's first half second is over
    p.click("Form3", "CmdExit");

    // Both attempts in the one history, each under its bank.
    store::Database history = store::Database::open(p.shelf.workDir, "history.sqlite");
    store::RecordSet rows = history.openRecordSet(
        "SELECT program || ':' || score || ':' || questions AS row FROM attempts ORDER BY id", store::RecordSetKind::Snapshot);
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.fieldAt(0, "row").toText(), "custom-net-basics:500:4");
    EXPECT_EQ(rows.fieldAt(1, "row").toText(), "custom-boards:1000:2");
}

// The shipped windows on an imported bank: show answer, the bank review with the package's
// picture in the exhibit viewer, the score history, practice and timing.
TEST(CustomProgram, EveryWindowOpensOnTheBank)
{
    CustomProgram p;
    const fs::path qti = p.dir.path() / "boards.zip";
    writeQtiPackage(qti);
    custom::openForImport(p.context, qti);
    p.click(custom::kImportWindow, "cmdImport");

    p.launch("mnuExamsub1");
    p.click("Form211", "Command1"); // Show Answer Now !
    ASSERT_TRUE(p.visible("Form5"));
    EXPECT_EQ(p.window("Form5").form().windowTitle(), "Show Answer");
    p.click("Form5", "cmdEnd");
    ASSERT_TRUE(p.visible("Form211"));
    p.takeExam([](int) { return false; });
    p.window("Form3").fireTimerTicks();
    p.click("Form3", "CmdExit");

    p.entry("menuFileSubExam1")->trigger();
    ASSERT_TRUE(p.visible("Form11"));
    EXPECT_EQ(p.window("Form11").form().windowTitle(), "Review - boards");
    // As in the shipped single-bank reviews, the picture shows from the first move onto its question.
    p.click("Form11", "CmdNextQ");
    p.click("Form11", "cmdPrevQ");
    auto* exhibit = p.control<ui::PictureBox>("Form11", "Picture1");
    ASSERT_TRUE(exhibit->isVisible()) << p.context.run.exhibitPath; // the package's picture
    QTest::mouseClick(exhibit, Qt::LeftButton);
    ASSERT_TRUE(p.visible("Form2C"));
    EXPECT_TRUE(p.control<ui::PictureBox>("Form2C", "Picture1")->hasPicture()) << p.lastMessage();
    p.click("Form2C", "Command1");
    p.click("Form11", "cmdEnd");
    ASSERT_TRUE(p.visible("Form1"));

    p.entry("mnuReviewHistory")->trigger();
    EXPECT_TRUE(p.visible("frmHistory"));
    p.window("frmHistory").unload();
    p.entry("mnuStudyPractice")->trigger();
    EXPECT_TRUE(p.visible("frmPractice"));
    p.window("frmPractice").unload();
    p.entry("mnuStudyTiming")->trigger();
    EXPECT_TRUE(p.visible("frmTiming"));
    p.window("frmTiming").unload();
    EXPECT_TRUE(p.services.messages.calls.size() == 1) << p.lastMessage(); // the import's only
}

// Imports `questions` questions named `name` through the import window.
void importBank(CustomProgram& p, const std::string& name, int questions)
{
    const fs::path file = p.dir.path() / (name + ".gift");
    writeGiftBank(file, questions, 1);
    custom::openForImport(p.context, file);
    ASSERT_TRUE(p.visible(custom::kImportWindow)) << p.lastMessage();
    p.click(custom::kImportWindow, "cmdImport");
}

TEST(CustomProgram, BanksChoosesTheThreeAndRemoveBankKeepsTheHistory)
{
    CustomProgram p;
    for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta"})
        importBank(p, name, 4);
    // The newest first; the fourth is out of the menus.
    EXPECT_EQ(p.entry("mnuExamsub1")->text(), "&1 Delta");
    EXPECT_EQ(p.entry("mnuExamsub3")->text(), "&3 Bravo");

    p.entry("mnuStudyBanks")->trigger();
    auto* list = p.control<QListWidget>(custom::kBanksWindow, "lstBanks");
    ASSERT_EQ(list->count(), 4);
    for (int i = 0; i < 4; ++i)
        list->item(i)->setCheckState(Qt::Checked);
    p.click(custom::kBanksWindow, "cmdOK");
    EXPECT_EQ(p.lastMessage(), "Tick at most three banks: the menus list three at a time.");
    list->item(3)->setCheckState(Qt::Unchecked); // Delta
    p.click(custom::kBanksWindow, "cmdOK");
    EXPECT_FALSE(p.visible(custom::kBanksWindow));
    EXPECT_EQ(p.entry("mnuExamsub1")->text(), "&1 Alpha");
    // The choice is the user's alone, as every file of the folder.
    EXPECT_EQ(fs::status(p.shelf.workDir / custom::kChosenFile).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // An exam on Alpha, then Alpha removed: asked twice, the history kept.
    p.launch("mnuExamsub1");
    p.takeExam([](int) { return true; });
    p.window("Form3").fireTimerTicks(); // the sheet's first half second is over
    p.click("Form3", "CmdExit");
    p.entry("mnuStudyRemove")->trigger();
    list = p.control<QListWidget>(custom::kBanksWindow, "lstBanks");
    list->setCurrentRow(0);
    p.services.messages.answers = {ui::MessageResult::No};
    p.click(custom::kBanksWindow, "cmdRemove");
    EXPECT_EQ(custom::listBanks(p.shelf.workDir).size(), 4u); // No: nothing goes
    p.services.messages.answers = {ui::MessageResult::Yes, ui::MessageResult::No};
    const std::size_t asked = p.services.messages.calls.size();
    p.click(custom::kBanksWindow, "cmdRemove");
    ASSERT_EQ(p.services.messages.calls.size(), asked + 2);
    EXPECT_EQ(p.services.messages.calls[asked].text.rfind("Remove the bank \"Alpha\"?", 0), 0u);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(p.entry("mnuExamsub1")->text(), "&1 Bravo");
    EXPECT_FALSE(fs::exists(custom::bankPath(p.shelf.workDir, "alpha")));
    store::Database history = store::Database::open(p.shelf.workDir, "history.sqlite");
    store::RecordSet rows = history.openRecordSet("SELECT count(*) AS n FROM attempts WHERE program = 'custom-alpha'",
                                                  store::RecordSetKind::Snapshot);
    EXPECT_EQ(rows.fieldAt(0, "n").toText(), "1");
    p.click(custom::kBanksWindow, "cmdCancel");
}

// The same file changed and opened again is a new version of its bank, with the bank's settings;
// a bank whose file has gone is listed so and takes exams all the same.
TEST(CustomProgram, ReimportAndAFileThatHasGone)
{
    CustomProgram p;
    importBank(p, "Alpha", 4);
    const fs::path file = p.dir.path() / "Alpha.gift";
    writeGiftBank(file, 6, 2);
    custom::openForImport(p.context, file);
    ASSERT_TRUE(p.visible(custom::kImportWindow));
    EXPECT_TRUE(p.control<QLabel>(custom::kImportWindow, "lblFile")->text().endsWith(": a new version of \"Alpha\""));
    EXPECT_EQ(p.control<QSpinBox>(custom::kImportWindow, "spnQuestions")->value(), 4); // the bank's setting
    p.click(custom::kImportWindow, "cmdImport");
    EXPECT_EQ(p.lastMessage(), "The bank \"Alpha\" now holds the new version of its file; its score history is kept.");
    ASSERT_EQ(custom::listBanks(p.shelf.workDir).size(), 1u);
    EXPECT_EQ(custom::listBanks(p.shelf.workDir)[0].settings.bankQuestions, 6);

    fs::remove(file);
    p.entry("mnuStudyBanks")->trigger();
    EXPECT_TRUE(p.control<QListWidget>(custom::kBanksWindow, "lstBanks")->item(0)->text().contains("moved or gone"));
    p.click(custom::kBanksWindow, "cmdCancel");
    p.launch("mnuExamsub1");
    EXPECT_EQ(p.cell("SELECT count(*) FROM RAV_Exam1"), "6");
}

// While an exam on a bank is open, neither a new version of its file, nor Remove Bank..., nor
// another bank's Exam or Review entry takes its windows or store away: each says so and changes
// nothing; once the exam has ended, they go through.
TEST(CustomProgram, AnOpenExamKeepsItsBank)
{
    CustomProgram p;
    importBank(p, "Bravo", 4);
    importBank(p, "Alpha", 4);
    const fs::path file = p.dir.path() / "Alpha.gift";
    writeGiftBank(file, 6, 2);
    p.launch("mnuExamsub1");
    ASSERT_EQ(p.shelf.active(), "alpha");

    for (const char* other : {"mnuExamsub2", "menuFileSubExam2"}) {
        p.entry(other)->trigger();
        EXPECT_EQ(p.lastMessage(), "An exam on \"Alpha\" is open. End it or close it, then choose another bank.")
            << other;
    }
    EXPECT_EQ(p.shelf.active(), "alpha");

    custom::openForImport(p.context, file);
    p.click(custom::kImportWindow, "cmdImport");
    EXPECT_EQ(p.lastMessage(), "An exam on \"Alpha\" is open. End it or close it, then import the new version.");
    EXPECT_TRUE(p.visible(custom::kImportWindow));
    p.click(custom::kImportWindow, "cmdCancel");
    p.entry("mnuStudyRemove")->trigger();
    p.control<QListWidget>(custom::kBanksWindow, "lstBanks")->setCurrentRow(0);
    p.click(custom::kBanksWindow, "cmdRemove");
    EXPECT_EQ(p.lastMessage(), "An exam on \"Alpha\" is open. End it or close it, then remove the bank.");
    p.click(custom::kBanksWindow, "cmdCancel");
    EXPECT_TRUE(p.visible("Form211"));
    EXPECT_EQ(p.shelf.bank("alpha")->settings.bankQuestions, 4);

    p.takeExam([](int) { return true; });
    custom::openForImport(p.context, file);
    p.click(custom::kImportWindow, "cmdImport");
    EXPECT_EQ(p.lastMessage(), "The bank \"Alpha\" now holds the new version of its file; its score history is kept.");
    EXPECT_EQ(p.shelf.bank("alpha")->settings.bankQuestions, 6);
}

TEST(CustomProgramFailure, AFailedImportAndADamagedBankChangeNothingElse)
{
    CustomProgram p;
    importBank(p, "Alpha", 4);
    const std::size_t told = p.services.messages.calls.size();

    // A read-only folder of banks: the import says so once; the menus stay as they were.
    const fs::path gift = p.dir.path() / "Bravo.gift";
    writeGiftBank(gift, 4, 1);
    fs::permissions(p.shelf.workDir / custom::kBanksFolder, fs::perms::owner_read | fs::perms::owner_exec);
    custom::openForImport(p.context, gift);
    ASSERT_TRUE(p.visible(custom::kImportWindow));
    p.click(custom::kImportWindow, "cmdImport");
    fs::permissions(p.shelf.workDir / custom::kBanksFolder, fs::perms::owner_all);
    if (::geteuid() != 0) {
        ASSERT_EQ(p.services.messages.calls.size(), told + 1);
        EXPECT_EQ(p.lastMessage().rfind("Could not import \"" + gift.string() + "\": the file or its folder is read-only", 0),
                  0u)
            << p.lastMessage();
        EXPECT_TRUE(p.visible(custom::kImportWindow)); // another try is one click
        p.click(custom::kImportWindow, "cmdCancel");
        EXPECT_EQ(p.entry("mnuExamsub2")->text(), "&2 (no bank)");
    }

    // A store cut short (a kill during a copy by hand): the test-information screen and the exam
    // window's opening each say the file is damaged, as for a shipped store; no exam opens.
    const fs::path store = custom::bankPath(p.shelf.workDir, p.shelf.menuBanks().front()->folder) / custom::kStoreName;
    fs::resize_file(store, fs::file_size(store) / 2);
    const std::size_t before = p.services.messages.calls.size();
    p.services.input.answers.push_back(std::string("Own Candidate"));
    p.entry("mnuExamsub1")->trigger();
    p.click("frmSplash", "Command1");
    p.click("Dialog", "OKButton");
    EXPECT_FALSE(p.visible("Form211"));
    ASSERT_GT(p.services.messages.calls.size(), before);
    for (std::size_t i = before; i < p.services.messages.calls.size(); ++i)
        EXPECT_NE(p.services.messages.calls[i].text.find("\"bank.mdb\" in " + store.parent_path().string()
                                                         + " could not be read: the file is damaged"),
                  std::string::npos)
            << p.services.messages.calls[i].text;
    EXPECT_TRUE(p.visible("Form1"));
}

} // namespace
} // namespace norvane::testing
