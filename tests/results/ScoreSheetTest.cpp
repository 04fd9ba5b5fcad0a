/*
 * Drives the score sheet (Form3) through ResultsHarness. Each test fills a fixture store with
 * questions whose recorded answers are partly wrong, ends an exam on one bank, and then checks the
 * labels, the two category grids, the cat_scores table and the run state in h.context. Exit, the
 * close box and the Score Report round trip through Form42 are taken in the order a candidate
 * would use them, because the sheet's guard timer, the bank's answer flags and the window registry
 * carry state from one step to the next. Missing or locked stores, full devices and file size
 * limits are raised on purpose, and each test checks how many messages were shown and which window
 * ends up visible.
 */
#include "results/LocaleDateTime.h"
#include "tests/results/ResultsHarness.h"
#include "tests/support/StoreLocks.h"
#include "ui/Timer.h"

#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>

#include <gtest/gtest.h>

#include <memory>

namespace norvane::testing {
namespace {

// Reads the colour the palette gives the widget's background role, so the verdict label's fill can
// be compared as a QColor.
QColor backColour(QWidget* w)
{
    return w->palette().color(w->backgroundRole());
}

// quon, bank 2: 80 questions in three categories, 3 of them wrong.
struct QuonSheet : ResultsHarness {
    QuonSheet() : ResultsHarness(app::quonProfile())
    {
        store.addCategories({"Installing", "Troubleshooting", "Security"});
        // The fourth argument is how many of the questions were answered right. Here 49 of 50, 19
        // of 20 and 9 of 10 add up to 77 of 80, and they give the category scores 98, 95 and 90
        // checked below. The last argument picks the category row.
        addQuestions(2, 1, 50, 49, 0);
        addQuestions(2, 101, 20, 19, 1);
        addQuestions(2, 201, 10, 9, 2);
        // With every answer right, banks 1 and 3 keep all 80 flags set, which lets the Exit test
        // show that only bank 2 is cleared.
        addQuestions(1, 1, 80, 80, 0); // bank 1 and bank 3 hold marks of their own
        addQuestions(3, 1, 80, 80, 0);
    }
};

TEST(ScoreSheet, ShowsTitleNameDateTimeScoreVerdictAndSections)
{
    QuonSheet h;
    // endExam scores bank 2 and returns the sheet it opened. 77 of 80 out of 1000 is 962.5, shown
    // as 962.
    results::Form3& sheet = h.endExam(2, "Ada Candidate");
    ASSERT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.caption(), "Score Sheet");
    EXPECT_EQ(h.text("Form3", "lblExamTitle"), "Tarvik OS Practice Exam");
    EXPECT_EQ(h.text("Form3", "lblPassScore"), "700/1000");
    EXPECT_EQ(h.text("Form3", "lblScoreObtained"), "962/1000");
    EXPECT_EQ(h.text("Form3", "Label1"), "Congratulations!");
    // A pass fills the verdict label with this green; the fail test below expects a pink instead.
    EXPECT_EQ(backColour(h.control<QLabel>("Form3", "Label1")), QColor(128, 255, 128));
    EXPECT_EQ(h.text("Form3", "lblCandName"), "Ada Candidate");
    // The expected value comes from results::shortDateText for today rather than a fixed string,
    // so the check follows the system locale.
    EXPECT_EQ(h.text("Form3", "lblExamDate"), results::shortDateText(QDate::currentDate()));
    // Only a non-empty time is required, since its exact value depends on when endExam ran.
    EXPECT_FALSE(h.text("Form3", "lblExamTime").isEmpty());
    // The run state keeps this edition's pass mark and the number of questions scored.
    EXPECT_EQ(h.context.run.passScore, 700);
    EXPECT_EQ(h.context.run.examQuestionCount, 80);

    // The slots, cat_scores and the grids agree, row k with category k.
    EXPECT_EQ(h.text("Form3", "Lbl_sc_totals(1)"), "20");
    // Slot 1 is the second category, Troubleshooting: 19 of its 20 right gives 95, the middle
    // value of cat_scores.
    EXPECT_EQ(h.text("Form3", "Lbl_score_correct(1)"), "19");
    EXPECT_EQ(h.text("Form3", "Lbl_score(1)"), "95");
    // The percentage slot holds its value but stays hidden.
    EXPECT_FALSE(h.control<QLabel>("Form3", "Lbl_score(1)")->isVisible());
    EXPECT_EQ(h.store.column("SELECT cat_scores FROM cat_scores ORDER BY row_no"),
              (std::vector<std::string>{"98", "95", "90"}));
    auto* categories = h.control<ui::DataGrid>("Form3", "DBGrid1");
    auto* percentages = h.control<ui::DataGrid>("Form3", "DBGrid2");
    ASSERT_EQ(categories->model()->rowCount(), 3);
    ASSERT_EQ(percentages->model()->rowCount(), 3);
    // Grid row 1 shows category number 2, so the category numbers start at 1 while the grid rows
    // start at 0.
    EXPECT_EQ(categories->cellText(1, 0), "2");
    EXPECT_EQ(categories->cellText(1, 1), "Troubleshooting");
    EXPECT_EQ(percentages->cellText(2, 0), "90");
    EXPECT_TRUE(percentages->isColumnHidden(1));
    // The hidden second column holds the percentage with two decimals and a percent sign. Building
    // the expected text through QLocale keeps the check independent of the system's decimal
    // separator.
    EXPECT_EQ(percentages->cellText(2, 1), QLocale::system().toString(900.0, 'f', 2) + "%");
    EXPECT_FALSE(categories->horizontalHeader()->isVisible());
    EXPECT_FALSE(categories->verticalHeader()->isVisible());
    // The percentages grid has no scroll bar of its own; TheTwoGridsAlwaysShowTheSameCategoryRows
    // checks that it scrolls with the categories.
    EXPECT_EQ(percentages->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(ScoreSheet, GridsTakeNoTyping)
{
    QuonSheet h;
    h.endExam(2);
    auto* grid = h.control<ui::DataGrid>("Form3", "DBGrid1");
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Besides the edit triggers, the model itself refuses edits, and the cat table still holds the
    // first description afterwards, so nothing reached the store.
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(0, 1), "typed"));
    EXPECT_EQ(h.store.column("SELECT cat_desc FROM cat WHERE sl_no = 1"), std::vector<std::string>{"Installing"});
}

TEST(ScoreSheet, FailVerdictAndAnEmptyNameInASingleBankEdition)
{
    ResultsHarness h(app::veskoDemoProfile());
    h.store.addCategories({"Only"});
    // 15 questions with 11 right: 11/15 of 1000 is 733.3, shown as 733, which is below this
    // edition's pass mark of 760.
    h.addQuestions(1, 1, 15, 11);
    h.endExam(1, "");
    EXPECT_EQ(h.text("Form3", "lblScoreObtained"), "733/1000");
    EXPECT_EQ(h.text("Form3", "lblPassScore"), "760/1000");
    EXPECT_EQ(h.text("Form3", "Label1"), "Sorry, please try again!");
    EXPECT_EQ(backColour(h.control<QLabel>("Form3", "Label1")), QColor(255, 192, 192));
    // An empty candidate name is shown as empty and raises no message.
    EXPECT_EQ(h.text("Form3", "lblCandName"), "");
    EXPECT_TRUE(h.services.messages.calls.empty());
}

TEST(ScoreSheet, ScoreReportShowsTheSameSheetWithoutComputingAgain)
{
    QuonSheet h;
    h.endExam(2);
    // The time label and the cat_scores row numbers are taken before the round trip. Finding them
    // equal afterwards shows the sheet was shown again rather than scored anew.
    const QString time = h.text("Form3", "lblExamTime");
    const auto rows = h.store.column("SELECT row_no FROM cat_scores");

    h.click("Form3", "CmdAnswers");
    EXPECT_FALSE(h.visible("Form3"));
    EXPECT_TRUE(h.visible("Form42"));
    // Opening the answers from a bank 2 sheet records bank 2 as the review's bank.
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
    // Exit is checked against a question number to reset and against Form211 having passed through
    // the window registry.
    h.context.run.questionNumber = 80;
    h.context.windows.show("Form211");
    h.context.windows.unload("Form211");
    h.endExam(2);
    h.click("Form3", "CmdAnswers");
    // Exit is taken after a Score Report round trip, so the sheet it leaves is the one that was
    // shown again.
    h.click("Form42", "cmdScoreRep");

    h.exitSheet();
    // Only bank 2's flags are cleared; banks 1 and 3 keep all 80.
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
    // Exit goes back to the main window without ending the program.
    EXPECT_EQ(h.programEnds, 0);
    h.settle();

    // The next exam on bank 1 scores afresh: cat_scores holds its rows only.
    h.store.exec("UPDATE RAV_Exam1 SET correctanswer2 = 0 WHERE ID <= 8");
    // Clearing the second key column for IDs 1 to 8 makes those eight bank 1 answers wrong. 72 of
    // 80 gives 900/1000. The one category holding them reads 80/72, and the other two rows read
    // 0/0 rather than bank 2's old counts.
    h.endExam(1);
    EXPECT_EQ(h.text("Form3", "lblScoreObtained"), "900/1000");
    EXPECT_EQ(h.store.column("SELECT total || '/' || Cat_correct FROM cat_scores ORDER BY row_no"),
              (std::vector<std::string>{"80/72", "0/0", "0/0"}));
    // Row 1 of the percentages grid is the second category, which had no bank 1 questions and so
    // shows 0.
    EXPECT_EQ(h.control<ui::DataGrid>("Form3", "DBGrid2")->cellText(1, 0), "0");
}

TEST(ScoreSheet, TheCloseBoxDoesWhatExitDoes)
{
    QuonSheet h;
    h.endExam(2);
    // Closing the frame takes the same path as Exit: bank 2's flags are cleared, the run is reset,
    // the sheet is unloaded and Form1 is shown.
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
    // Each held fault is applied to the store file only around exitSheet. Scoring therefore
    // succeeds, and the fault hits the reset of bank 2's flags.
    for (const HeldStoreFault& c : heldStoreFaults()) {
        SCOPED_TRACE(c.name);
        QuonSheet h;
        h.context.run.questionNumber = 80;
        h.endExam(2);
        {
            // The returned handle keeps the fault in place until it goes out of scope at the
            // closing brace.
            const std::shared_ptr<void> fault = c.hold(h.store.file());
            h.exitSheet();
        }
        ASSERT_EQ(h.services.messages.calls.size(), 1u);
        // The single message names the store file and carries the fault's own wording.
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
    // 80 questions with 56 right gives exactly 700, which passes against a pass mark of 700, so a
    // score equal to the mark counts as a pass.
    h.addQuestions(1, 1, 80, 56);
    h.endExam(1);
    EXPECT_EQ(h.text("Form3", "lblScoreObtained"), "700/1000");
    EXPECT_EQ(h.text("Form3", "Label1"), "Congratulations!");
    ASSERT_EQ(h.services.messages.calls.size(), 1u);
    const std::string& message = h.services.messages.calls[0].text;
    EXPECT_NE(message.find("quon09.mdb"), std::string::npos);
    EXPECT_NE(message.find("cannot be shown"), std::string::npos);
    // With eleven categories the grid is left empty rather than showing only some of them.
    EXPECT_EQ(h.control<ui::DataGrid>("Form3", "DBGrid1")->model()->rowCount(), 0);
}

TEST(ScoreSheet, AMissingStoreIsToldOnceAndTheSheetStillOpens)
{
    QuonSheet h;
    // Removing the file before endExam makes scoring fail. The title still comes from the profile,
    // while the score label stays empty.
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

    // With a printer, the page goes to it and no PDF file is proposed.
    h.click("Form3", "cmdPrint");
    EXPECT_EQ(printer.printed.size(), 1u);
    EXPECT_TRUE(printer.proposedPdfFiles.empty());

    // No printer: the save dialog proposes a dated file in the home folder; Cancel writes nothing.
    printer.hasPrinter = false;
    h.click("Form3", "cmdPrint");
    ASSERT_EQ(printer.proposedPdfFiles.size(), 1u);
    const std::string day = QDate::currentDate().toString(Qt::ISODate).toStdString();
    // The proposed name joins the home folder with today's date in ISO form.
    EXPECT_EQ(printer.proposedPdfFiles[0],
              std::filesystem::path(QDir::homePath().toStdString()) / ("Norvane score sheet " + day + ".pdf"));
    EXPECT_TRUE(printer.pdfWritten.empty());

    const std::filesystem::path pdf = h.store.dir() / "sheet.pdf";
    // Each entry in pdfChoices answers one save dialog. The previous click had none, and that
    // click wrote nothing.
    printer.pdfChoices.push_back(pdf);
    h.click("Form3", "cmdPrint");
    EXPECT_TRUE(std::filesystem::exists(pdf));
    // A size above 1000 bytes shows that more than an empty file was written.
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    EXPECT_TRUE(h.services.messages.calls.empty());

    // A file that cannot be written is told in one message naming it.
    const std::filesystem::path nowhere = h.store.dir() / "no-such-folder" / "sheet.pdf";
    printer.pdfChoices.push_back(nowhere);
    h.click("Form3", "cmdPrint");
    ASSERT_EQ(h.services.messages.calls.size(), 1u);
    EXPECT_NE(h.services.messages.calls[0].text.find(nowhere.string()), std::string::npos);
    // A write failure leaves the sheet open.
    EXPECT_TRUE(h.visible("Form3"));
}

// vesko, bank 1: ten categories, more than the grids' height shows at once.
struct TenCategorySheet : ResultsHarness {
    TenCategorySheet() : ResultsHarness(app::veskoProfile())
    {
        std::vector<std::string> names;
        for (int k = 0; k < 10; ++k)
            names.push_back("Category " + std::to_string(k));
        store.addCategories(names);
        // Category k gets the IDs 10k+1 to 10k+6, with k mod 6 of them right. For example,
        // category 0 has none right and category 3 has three of six, 50 percent.
        for (int k = 0; k < 10; ++k)
            addQuestions(1, 1 + 10 * k, 6, k % 6, k); // each category its own percentage
        // The exam is ended in the fixture, so every test starts on an open sheet with ten
        // category rows.
        endExam(1);
    }
    // 1 picks the category numbers and names; any other number picks the percentages.
    ui::DataGrid* grid(int n) { return control<ui::DataGrid>("Form3", n == 1 ? "DBGrid1" : "DBGrid2"); }
    // The category number and the percentage at the top of each grid.
    std::pair<QString, QString> topRow()
    {
        // rowAt(0) is the model row under each viewport's top pixel, and its first cell is read
        // back as text.
        return {grid(1)->cellText(grid(1)->rowAt(0), 0), grid(2)->cellText(grid(2)->rowAt(0), 0)};
    }
    // The rows at the bottom of the categories' rows, in each grid.
    std::pair<QString, QString> bottomRow()
    {
        // This is the last pixel row of the categories' viewport, and both grids are measured at
        // that height. The pair holds row indexes, not cell text.
        const int y = grid(1)->viewport()->height() - 1;
        return {QString::number(grid(1)->rowAt(y)), QString::number(grid(2)->rowAt(y))};
    }
};

void wheel(QWidget* viewport, int notches)
{
    // An angle delta of -120 per notch is one standard wheel step. In Qt a negative y scrolls
    // down, so positive notches move down the list and negative ones move up.
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

TEST(ScoreSheet, TheTwoGridsAlwaysShowTheSameCategoryRows)
{
    TenCategorySheet h;
    ASSERT_EQ(h.grid(1)->model()->rowCount(), 10);
    // The tenth row, index 9, must be out of view; otherwise the scrolling checks would pass
    // without any scrolling.
    ASSERT_LT(h.grid(1)->rowAt(h.grid(1)->viewport()->height() - 1), 9) << "ten rows do not all fit the grid";
    // Kept so the test can show that printing leaves both grids at their designed place and size.
    const QRect designed1 = h.grid(1)->geometry();
    const QRect designed2 = h.grid(2)->geometry();
    // The top row shows category number 1 beside category 0's percentage of 0.
    EXPECT_EQ(h.topRow(), std::make_pair(QStringLiteral("1"), QStringLiteral("0")));

    // The wheel over the percentages scrolls the categories too.
    wheel(h.grid(2)->viewport(), 2);
    EXPECT_NE(h.grid(2)->rowAt(0), 0);
    EXPECT_EQ(h.grid(1)->rowAt(0), h.grid(2)->rowAt(0));
    EXPECT_EQ(h.bottomRow().first, h.bottomRow().second);
    // Scrolling the categories to their end brings the percentages to the same rows.
    h.grid(1)->verticalScrollBar()->setValue(h.grid(1)->verticalScrollBar()->maximum());
    EXPECT_EQ(h.grid(1)->rowAt(0), h.grid(2)->rowAt(0));
    EXPECT_EQ(h.bottomRow(), std::make_pair(QStringLiteral("9"), QStringLiteral("9")));
    // Five notches up bring both grids back to the first row.
    wheel(h.grid(1)->viewport(), -5);
    EXPECT_EQ(h.grid(1)->rowAt(0), 0);
    EXPECT_EQ(h.grid(2)->rowAt(0), 0);
    // Keys in the percentages move both too.
    h.grid(2)->setFocus();
    h.grid(2)->setCurrentIndex(h.grid(2)->model()->index(0, 0));
    // Nine Down presses from row 0 move the current index to the last row, index 9, which scrolls
    // it into view in both grids.
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(h.grid(2), Qt::Key_Down);
    EXPECT_EQ(h.grid(1)->rowAt(0), h.grid(2)->rowAt(0));
    EXPECT_EQ(h.bottomRow(), std::make_pair(QStringLiteral("9"), QStringLiteral("9")));

    h.click("Form3", "cmdPrint");
    EXPECT_EQ(h.grid(1)->geometry(), designed1);
    EXPECT_EQ(h.grid(2)->geometry(), designed2);
}

TEST(ScoreSheet, ThePrintedSheetShowsEveryCategoryRow)
{
    TenCategorySheet h;
    QWidget* client = h.sheet().form().client();
    const QRect grid2 = h.grid(2)->geometry();
    h.click("Form3", "cmdPrint");
    ASSERT_EQ(h.services.printer.printed.size(), 1u);
    const QImage page = h.services.printer.printed[0];
    // The page must reach below the grid's on-screen bottom so there is a pixel to read there.
    ASSERT_GE(page.height(), grid2.bottom() + 1);
    // Below the grids' on-screen bottom, where the window shows its grey, the page shows the
    // rows that did not fit: the grid's white cells.
    const int rowHeight = h.grid(2)->rowHeight(0);
    // Only rows that fit whole in the viewport are counted, because of the integer division, so a
    // partly shown row counts as missing. If six fit, four are missing.
    const int rowsMissing = 10 - (h.grid(2)->viewport()->height() / rowHeight);
    ASSERT_GT(rowsMissing, 0);
    const QColor grey = client->palette().color(client->backgroundRole());
    const int x = grid2.left() + grid2.width() / 2;
    // This is the middle of the last missing row, measured down from the grid's on-screen bottom.
    // With four rows missing, it lies 3.5 row heights below that bottom.
    const int y = grid2.bottom() + 1 + rowHeight * rowsMissing - rowHeight / 2;
    ASSERT_LT(y, page.height());
    // On screen that spot shows the form's grey; on the page it must show the grid's Base colour
    // instead.
    EXPECT_NE(page.pixelColor(x, y), grey);
    EXPECT_EQ(page.pixelColor(x, y), h.grid(2)->palette().color(QPalette::Base));
    // The window on screen stays as it was.
    EXPECT_EQ(h.grid(2)->geometry(), grid2);
    // Printing leaves the on-screen grid scrolled to row 0.
    EXPECT_EQ(h.grid(1)->rowAt(0), 0);
}

// The printed sheet saved as a PDF on a device that fills up: one message naming the file and
// the reason, and no truncated file left behind.
TEST(ScoreSheet, APdfThatCannotBeWrittenToTheEndIsToldAndRemoved)
{
    QuonSheet h;
    h.endExam(2);
    h.services.printer.hasPrinter = false;

    // /dev/full accepts the open but fails every write with ENOSPC.
    h.services.printer.pdfChoices.push_back(std::filesystem::path("/dev/full"));
    h.click("Form3", "cmdPrint");
    ASSERT_EQ(h.services.messages.calls.size(), 1u);
    const std::string told = h.services.messages.calls[0].text;
    EXPECT_NE(told.find("/dev/full"), std::string::npos) << told;
    EXPECT_NE(told.find(std::strerror(ENOSPC)), std::string::npos) << told;
    struct stat device {};
    // The device must still be there as a character device after the failure.
    ASSERT_EQ(::stat("/dev/full", &device), 0) << "a device is never removed";
    EXPECT_TRUE(S_ISCHR(device.st_mode));

    // A file on a disk that fills up part-way (here a file size limit): removed.
    const std::filesystem::path pdf = h.store.dir() / "sheet.pdf";
    h.services.printer.pdfChoices.push_back(pdf);
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which would end the test process. Ignoring the
    // signal turns the write into an EFBIG error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    // A 2000-byte limit on this process's file writes makes the PDF fail part-way through.
    small.rlim_cur = 2000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The old limit is restored right after the click, before any ASSERT could return early and
    // leave it in force.
    h.click("Form3", "cmdPrint");
    ::setrlimit(RLIMIT_FSIZE, &before);
    ASSERT_EQ(h.services.messages.calls.size(), 2u);
    EXPECT_NE(h.services.messages.calls[1].text.find(pdf.string()), std::string::npos);
    EXPECT_NE(h.services.messages.calls[1].text.find(std::strerror(EFBIG)), std::string::npos)
        << h.services.messages.calls[1].text;
    // The part-written file must be gone.
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(h.visible("Form3"));
}

// A name of any length stays inside its own box: smaller type first, then cut short with the
// whole name in the tooltip and for assistive tools.
TEST(ScoreSheet, TheCandidatesNameStaysInsideItsBox)
{
    struct Case {
        std::string name;
        bool smaller;
        bool cut;
    };
    // Three lengths: one that fits, one that fits only in smaller type, and one still too wide
    // after shrinking, which must be cut.
    const std::vector<Case> cases{
        {"Ada Candidate", false, false},
        {"Adalberta Wilhelmina Candidate", true, false},
        {"Adalberta Wilhelmina Maximiliane von Hohenberg-Candidate of Lower Norvane", true, true},
    };
    for (const Case& c : cases) {
        QuonSheet h;
        h.endExam(2, c.name);
        auto* name = h.control<QLabel>("Form3", "lblCandName");
        auto* caption = h.control<QLabel>("Form3", "Label4");
        const ui::TwipScale& scale = h.sheet().form().scale();
        // The box's design rectangle is converted through the form's own scale. Whatever the name,
        // the label must keep its left and right edges within a pixel of it.
        const QRect design = scale.rect({5160, 1785, 3585, 345});
        EXPECT_NEAR(name->geometry().left(), design.left(), 1) << c.name;
        EXPECT_NEAR(name->geometry().right(), design.right(), 1) << c.name;
        // The caption to the left must not overlap the name.
        EXPECT_LE(caption->geometry().right(), name->geometry().left()) << c.name;
        const QFontMetrics metrics(name->font());
        // Whatever text is shown must fit the label's content width in its current font.
        EXPECT_LE(metrics.horizontalAdvance(name->text()), name->contentsRect().width()) << c.name;
        // A font below 9.75 points counts as the smaller type.
        EXPECT_EQ(name->font().pointSizeF() < 9.75, c.smaller) << c.name;
        EXPECT_EQ(name->text() != QString::fromStdString(c.name), c.cut) << c.name;
        EXPECT_EQ(name->accessibleName(), QString::fromStdString(c.name));
        // The tooltip is set only when the text is cut.
        EXPECT_EQ(name->toolTip(), c.cut ? QString::fromStdString(c.name) : QString()) << c.name;
    }
}

// Exit takes no click and no Alt+E in the sheet's first half second, so the second press of
// a double Alt+E (End Exam, then Exit) does not throw the score away.
TEST(ScoreSheet, ExitTakesNoActivationInTheFirstHalfSecond)
{
    // Both ways of pressing Exit go through the same steps in the loop below.
    const std::vector<std::pair<const char*, std::function<void(ResultsHarness&)>>> presses{
        {"click", [](ResultsHarness& h) { h.click("Form3", "CmdExit"); }},
        {"Alt+E",
         [](ResultsHarness& h) {
             QWidget& form = h.sheet().form();
             QApplication::setActiveWindow(&form);
             QTest::keyClick(&form, Qt::Key_E, Qt::AltModifier);
             QTest::qWait(300); // the button's pressed look, then its click
         }},
    };
    for (const auto& [how, press] : presses) {
        QuonSheet h;
        h.endExam(2);
        const std::vector<ui::Timer*> timers = h.sheet().timers();
        EXPECT_TRUE(timers.size() == 1 && timers[0]->interval() == 500) << "the guard's half second";
        press(h);
        EXPECT_TRUE(h.visible("Form3")) << how;
        // Bank 2 still has its 77 flags set, so the blocked press cleared nothing.
        EXPECT_EQ(h.flagsSet(2), 77) << how;

        // Once the timer has ticked, the same press leaves for Form1 and clears bank 2's flags.
        h.sheet().fireTimerTicks();
        press(h);
        EXPECT_FALSE(h.visible("Form3")) << how;
        EXPECT_TRUE(h.visible("Form1")) << how;
        EXPECT_EQ(h.flagsSet(2), 0) << how;
    }
    // The guard holds again each time the sheet comes back.
    QuonSheet h;
    h.endExam(2);
    h.sheet().fireTimerTicks();
    // Coming back through Score Report arms the guard again, so the Exit click right after is
    // ignored.
    h.click("Form3", "CmdAnswers");
    h.click("Form42", "cmdScoreRep");
    h.click("Form3", "CmdExit");
    EXPECT_TRUE(h.visible("Form3"));
    // exitSheet then leaves the sheet for the main window.
    h.exitSheet();
    EXPECT_TRUE(h.visible("Form1"));
}

} // namespace
} // namespace norvane::testing
