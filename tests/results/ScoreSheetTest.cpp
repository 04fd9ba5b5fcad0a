#include "results/LocaleDateTime.h"
#include "tests/results/ResultsHarness.h"
#include "tests/support/StoreLocks.h"

#include <QDir>
#include <QHeaderView>

#include <gtest/gtest.h>

#include <memory>

namespace norvane::testing {
namespace {

QColor backColour(QWidget* w)
{
    return w->palette().color(w->backgroundRole());
}

// quon, bank 2: 80 questions in three categories, 3 of them wrong.
struct QuonSheet : ResultsHarness {
    QuonSheet() : ResultsHarness(app::quonProfile())
    {
        store.addCategories({"Installing", "Troubleshooting", "Security"});
        addQuestions(2, 1, 50, 49, 0);
        addQuestions(2, 101, 20, 19, 1);
        addQuestions(2, 201, 10, 9, 2);
        addQuestions(1, 1, 80, 80, 0); // bank 1 and bank 3 hold marks of their own
        addQuestions(3, 1, 80, 80, 0);
    }
};

TEST(ScoreSheet, ShowsTitleNameDateTimeScoreVerdictAndSections)
{
    QuonSheet h;
    results::Form3& sheet = h.endExam(2, "Ada Candidate");
    ASSERT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.caption(), "Score Sheet");
    EXPECT_EQ(h.text("Form3", "lblExamTitle"), "Tarvik OS Practice Exam");
    EXPECT_EQ(h.text("Form3", "lblPassScore"), "700/1000");
    EXPECT_EQ(h.text("Form3", "lblScoreObtained"), "962/1000");
    EXPECT_EQ(h.text("Form3", "Label1"), "Congratulations!");
    EXPECT_EQ(backColour(h.control<QLabel>("Form3", "Label1")), QColor(128, 255, 128));
    EXPECT_EQ(h.text("Form3", "lblCandName"), "Ada Candidate");
    EXPECT_EQ(h.text("Form3", "lblExamDate"), results::shortDateText(QDate::currentDate()));
    EXPECT_FALSE(h.text("Form3", "lblExamTime").isEmpty());
    EXPECT_EQ(h.context.run.passScore, 700);
    EXPECT_EQ(h.context.run.examQuestionCount, 80);

    // The slots, cat_scores and the grids agree, row k with category k.
    EXPECT_EQ(h.text("Form3", "Lbl_sc_totals(1)"), "20");
    EXPECT_EQ(h.text("Form3", "Lbl_score_correct(1)"), "19");
    EXPECT_EQ(h.text("Form3", "Lbl_score(1)"), "95");
    EXPECT_FALSE(h.control<QLabel>("Form3", "Lbl_score(1)")->isVisible());
    EXPECT_EQ(h.store.column("SELECT cat_scores FROM cat_scores ORDER BY row_no"),
              (std::vector<std::string>{"98", "95", "90"}));
    auto* categories = h.control<ui::DataGrid>("Form3", "DBGrid1");
    auto* percentages = h.control<ui::DataGrid>("Form3", "DBGrid2");
    ASSERT_EQ(categories->model()->rowCount(), 3);
    ASSERT_EQ(percentages->model()->rowCount(), 3);
    EXPECT_EQ(categories->cellText(1, 0), "2");
    EXPECT_EQ(categories->cellText(1, 1), "Troubleshooting");
    EXPECT_EQ(percentages->cellText(2, 0), "90");
    EXPECT_TRUE(percentages->isColumnHidden(1));
    EXPECT_EQ(percentages->cellText(2, 1), QLocale::system().toString(900.0, 'f', 2) + "%");
    EXPECT_FALSE(categories->horizontalHeader()->isVisible());
    EXPECT_FALSE(categories->verticalHeader()->isVisible());
    EXPECT_EQ(percentages->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(ScoreSheet, GridsTakeNoTyping)
{
    QuonSheet h;
    h.endExam(2);
    auto* grid = h.control<ui::DataGrid>("Form3", "DBGrid1");
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(0, 1), "typed"));
    EXPECT_EQ(h.store.column("SELECT cat_desc FROM cat WHERE sl_no = 1"), std::vector<std::string>{"Installing"});
}

TEST(ScoreSheet, FailVerdictAndAnEmptyNameInASingleBankEdition)
{
    ResultsHarness h(app::veskoDemoProfile());
    h.store.addCategories({"Only"});
    h.addQuestions(1, 1, 15, 11);
    h.endExam(1, "");
    EXPECT_EQ(h.text("Form3", "lblScoreObtained"), "733/1000");
    EXPECT_EQ(h.text("Form3", "lblPassScore"), "760/1000");
    EXPECT_EQ(h.text("Form3", "Label1"), "Sorry, please try again!");
    EXPECT_EQ(backColour(h.control<QLabel>("Form3", "Label1")), QColor(255, 192, 192));
    EXPECT_EQ(h.text("Form3", "lblCandName"), "");
    EXPECT_TRUE(h.services.messages.calls.empty());
}

TEST(ScoreSheet, ScoreReportShowsTheSameSheetWithoutComputingAgain)
{
    QuonSheet h;
    h.endExam(2);
    const QString time = h.text("Form3", "lblExamTime");
    const auto rows = h.store.column("SELECT row_no FROM cat_scores");

    h.click("Form3", "CmdAnswers");
    EXPECT_FALSE(h.visible("Form3"));
    EXPECT_TRUE(h.visible("Form42"));
    EXPECT_EQ(h.context.run.wrongReviewCode, 2);
    h.click("Form42", "cmdScoreRep");
    EXPECT_TRUE(h.visible("Form3"));
    EXPECT_FALSE(h.visible("Form42"));
    EXPECT_EQ(h.text("Form3", "lblExamTime"), time);
    EXPECT_EQ(h.store.column("SELECT row_no FROM cat_scores"), rows);
}

TEST(ScoreSheet, ExitClearsOnlyThatBankResetsTheRunAndLandsOnTheMainWindow)
{
    QuonSheet h;
    h.context.run.questionNumber = 80;
    h.context.windows.show("Form211");
    h.context.windows.unload("Form211");
    h.endExam(2);
    h.click("Form3", "CmdAnswers");
    h.click("Form42", "cmdScoreRep");

    h.click("Form3", "CmdExit");
    EXPECT_EQ(h.flagsSet(2), 0);
    EXPECT_EQ(h.flagsSet(1), 80);
    EXPECT_EQ(h.flagsSet(3), 80);
    EXPECT_EQ(h.context.run.examCode, 0);
    EXPECT_EQ(h.context.run.wrongReviewCode, 0);
    EXPECT_EQ(h.context.run.questionNumber, 0);
    EXPECT_EQ(h.context.run.candidateName, "Ada Candidate"); // kept until the next exam
    for (const char* gone : {"Form211", "Form3", "Form42", "Form2C"})
        EXPECT_EQ(h.context.windows.live(gone), nullptr) << gone;
    EXPECT_TRUE(h.visible("Form1"));
    EXPECT_EQ(h.programEnds, 0);
    h.settle();

    // The next exam on bank 1 scores afresh: cat_scores holds its rows only.
    h.store.exec("UPDATE RAV_Exam1 SET correctanswer2 = 0 WHERE ID <= 8");
    h.endExam(1);
    EXPECT_EQ(h.text("Form3", "lblScoreObtained"), "900/1000");
    EXPECT_EQ(h.store.column("SELECT total || '/' || Cat_correct FROM cat_scores ORDER BY row_no"),
              (std::vector<std::string>{"80/72", "0/0", "0/0"}));
    EXPECT_EQ(h.control<ui::DataGrid>("Form3", "DBGrid2")->cellText(1, 0), "0");
}

TEST(ScoreSheet, TheCloseBoxDoesWhatExitDoes)
{
    QuonSheet h;
    h.endExam(2);
    h.sheet().form().close();
    EXPECT_EQ(h.flagsSet(2), 0);
    EXPECT_EQ(h.context.run.examCode, 0);
    EXPECT_EQ(h.context.windows.live("Form3"), nullptr);
    EXPECT_TRUE(h.visible("Form1"));
}

// A reset that fails (the store gone or locked by another program) never keeps the candidate on
// the sheet: one message, and Exit still leads back to the main window with the run state
// reset. The marks stay until the next exam's draw clears them.
TEST(ScoreSheet, AStoreFailureDuringExitIsToldOnceAndExitStillLeadsBackToTheMainWindow)
{
    for (const HeldStoreFault& c : heldStoreFaults()) {
        SCOPED_TRACE(c.name);
        QuonSheet h;
        h.context.run.questionNumber = 80;
        h.endExam(2);
        {
            const std::shared_ptr<void> fault = c.hold(h.store.file());
            h.click("Form3", "CmdExit");
        }
        ASSERT_EQ(h.services.messages.calls.size(), 1u);
        EXPECT_NE(h.services.messages.calls[0].text.find("quon09.mdb"), std::string::npos);
        EXPECT_NE(h.services.messages.calls[0].text.find(c.told), std::string::npos) << h.services.messages.calls[0].text;
        EXPECT_TRUE(h.visible("Form1"));
        EXPECT_EQ(h.context.windows.live("Form3"), nullptr);
        EXPECT_EQ(h.context.run.examCode, 0);
        EXPECT_EQ(h.context.run.questionNumber, 0);
        EXPECT_EQ(h.flagsSet(2), 77) << "the recorded answers wait for the next exam's draw";
    }
}

TEST(ScoreSheet, TooManyCategoriesStillScoresAndSaysSoOnce)
{
    ResultsHarness h(app::quonProfile());
    std::vector<std::string> descriptions;
    for (int i = 0; i < 11; ++i)
        descriptions.push_back("Category " + std::to_string(i));
    h.store.addCategories(descriptions);
    h.addQuestions(1, 1, 80, 56);
    h.endExam(1);
    EXPECT_EQ(h.text("Form3", "lblScoreObtained"), "700/1000");
    EXPECT_EQ(h.text("Form3", "Label1"), "Congratulations!");
    ASSERT_EQ(h.services.messages.calls.size(), 1u);
    const std::string& message = h.services.messages.calls[0].text;
    EXPECT_NE(message.find("quon09.mdb"), std::string::npos);
    EXPECT_NE(message.find("cannot be shown"), std::string::npos);
    EXPECT_EQ(h.control<ui::DataGrid>("Form3", "DBGrid1")->model()->rowCount(), 0);
}

TEST(ScoreSheet, AMissingStoreIsToldOnceAndTheSheetStillOpens)
{
    QuonSheet h;
    std::filesystem::remove(h.store.file());
    h.endExam(2);
    EXPECT_TRUE(h.visible("Form3"));
    ASSERT_EQ(h.services.messages.calls.size(), 1u);
    EXPECT_NE(h.services.messages.calls[0].text.find("quon09.mdb"), std::string::npos);
    EXPECT_EQ(h.text("Form3", "lblExamTitle"), "Tarvik OS Practice Exam");
    EXPECT_EQ(h.text("Form3", "lblScoreObtained"), "");
}

TEST(ScoreSheet, PrintsOnThePrinterOrIntoAChosenPdf)
{
    QuonSheet h;
    h.endExam(2);
    auto& printer = h.services.printer;

    h.click("Form3", "cmdPrint");
    EXPECT_EQ(printer.printed.size(), 1u);
    EXPECT_TRUE(printer.proposedPdfFiles.empty());

    // No printer: the save dialog proposes a dated file in the home folder; Cancel writes nothing.
    printer.hasPrinter = false;
    h.click("Form3", "cmdPrint");
    ASSERT_EQ(printer.proposedPdfFiles.size(), 1u);
    const std::string day = QDate::currentDate().toString(Qt::ISODate).toStdString();
    EXPECT_EQ(printer.proposedPdfFiles[0],
              std::filesystem::path(QDir::homePath().toStdString()) / ("Norvane score sheet " + day + ".pdf"));
    EXPECT_TRUE(printer.pdfWritten.empty());

    const std::filesystem::path pdf = h.store.dir() / "sheet.pdf";
    printer.pdfChoices.push_back(pdf);
    h.click("Form3", "cmdPrint");
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    EXPECT_TRUE(h.services.messages.calls.empty());

    // A file that cannot be written is told in one message naming it.
    const std::filesystem::path nowhere = h.store.dir() / "no-such-folder" / "sheet.pdf";
    printer.pdfChoices.push_back(nowhere);
    h.click("Form3", "cmdPrint");
    ASSERT_EQ(h.services.messages.calls.size(), 1u);
    EXPECT_NE(h.services.messages.calls[0].text.find(nowhere.string()), std::string::npos);
    EXPECT_TRUE(h.visible("Form3"));
}

} // namespace
} // namespace norvane::testing
