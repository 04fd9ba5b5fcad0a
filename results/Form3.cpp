#include "results/Form3.h"

#include "app/AppContext.h"
#include "results/LocaleDateTime.h"
#include "results/ScoreHistory.h"
#include "store/BoundView.h"
#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/StoreError.h"
#include "ui/AccessibleName.h"
#include "ui/DataGrid.h"
#include "ui/FitText.h"
#include "ui/FormBuilder.h"
#include "ui/PictureBox.h"
#include "ui/PrintWindow.h"
#include "ui/StoreProblem.h"
#include "ui/Timer.h"
#include "ui/WindowNames.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace norvane::results {

namespace {
constexpr ui::Rgb kScoreRed{192, 0, 0};
constexpr ui::Rgb kPassGreen{128, 255, 128};
constexpr ui::Rgb kFailRed{255, 192, 192};

const ui::FontLook kVerdana12Bold{.family = "Verdana", .points = 12, .bold = true};
const ui::FontLook kVerdanaBold{.family = "Verdana", .points = 9.75, .bold = true};
const ui::FontLook kVerdana{.family = "Verdana", .points = 9.75};
const ui::FontLook kCentaurBold{.family = "Centaur", .points = 12, .bold = true};
const ui::FontLook kButtonFont{.family = "Verdana", .points = 11.25, .bold = true};
// The grids' rows are the height of this font, so that ten categories fit their height.
const ui::FontLook kGridFont{.family = "MS Sans Serif", .points = 8.25};
// The name's type gets no smaller than this before the name is cut short.
constexpr double kSmallestNamePoints = 7.5;
// How long Exit takes no activation after the sheet comes on screen.
constexpr int kExitGuardMs = 500;

QLabel* centred(ui::FormBuilder& b, const char* name, const char* caption, const ui::TwipRect& at,
                const ui::FontLook& font)
{
    QLabel* label = b.label(name, QString::fromLatin1(caption), at);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ui::setFont(*label, font);
    return label;
}

// The header block stands on the active-border colour.
QLabel* header(ui::FormBuilder& b, const char* name, const char* caption, const ui::TwipRect& at,
               const ui::FontLook& font)
{
    QLabel* label = centred(b, name, caption, at, font);
    ui::setBackColour(*label, ui::colours::kActiveBorder.toQColor());
    return label;
}

std::string categoryProblem(const std::string& storeFile, const std::filesystem::path& folder, long categories,
                            int places)
{
    const std::string held = categories == 0 ? "no categories" : std::to_string(categories) + " categories";
    // The folder as it is named now: a program keeps its folder even when the folder is renamed.
    const std::filesystem::path named = std::filesystem::absolute(folder / storeFile).parent_path();
    return "The question bank file \"" + storeFile + "\" in " + named.string() + " has " + held
        + "; the score sheet shows 1 to " + std::to_string(places) + ", so the section-wise results cannot be shown.";
}
} // namespace

Form3::Form3(app::AppContext& context) : ui::Window(context.windows, ui::kScoreSheet), context_(context) {}

Form3::~Form3()
{
    // The grids are children of the form, which the window base lets go only after these members
    // (the views among them) are gone: the grids let go of the views first.
    if (dbGrid1_)
        dbGrid1_->clearSource();
    if (dbGrid2_)
        dbGrid2_->clearSource();
}

ui::FormLook Form3::formLook() const
{
    return ui::FormLook{
        .caption = "Score Sheet",
        .style = ui::WindowStyle::Maximised,
        .clientWidthTwips = 12000,
        .clientHeightTwips = 7000,
        .backColour = ui::colours::kLightGrey,
        .font = {.family = "MS Sans Serif", .points = 12, .bold = true},
    };
}

void Form3::initialise()
{
    // The computation reads and fills controls, which loads the window first.
    form();
    if (isLoaded())
        computeAndShow();
}

void Form3::createControls(ui::FormBuilder& b)
{
    ui::PictureBox* logo = b.pictureBox("Picture1", {540, 165, 3135, 855}, ui::PictureFit::Clip, false);
    ui::setBackColour(*logo, ui::colours::kWindow.toQColor());
    logo->setPicture(QPixmap(QStringLiteral(":/results/score-sheet-logo.png")));
    ui::setAccessibleName(*logo, QStringLiteral("Norvane logo"));

    lblExamTitle_ = header(b, "lblExamTitle", "ExamTitle", {600, 1110, 10455, 495}, kVerdana12Bold);
    QLabel* nameCaption = header(b, "Label4", "Name", {3735, 1770, 1230, 345}, kCentaurBold);
    lblCandName_ = header(b, "lblCandName", "CandidateName", {5160, 1785, 3585, 345}, kVerdanaBold);
    QLabel* dateCaption = header(b, "lblDate", "Date", {3735, 2235, 1215, 345}, kCentaurBold);
    lblExamDate_ = header(b, "lblExamDate", "ExamDate", {5160, 2235, 1335, 345}, kVerdanaBold);
    lblExamTime_ = header(b, "lblExamTime", "ExamTime", {6555, 2235, 2175, 345}, kVerdanaBold);
    QLabel* passCaption = header(b, "lblPassingScore", "Pass Score:", {2850, 2700, 1695, 345}, kCentaurBold);
    lblPassScore_ = header(b, "lblPassScore", "PassScore", {4620, 2700, 1335, 345}, kVerdana);
    ui::setForeColour(*lblPassScore_, kScoreRed.toQColor());
    QLabel* scoreCaption = header(b, "lblYourScore", "Your Score:", {6165, 2700, 1815, 345}, kCentaurBold);
    lblScoreObtained_ = header(b, "lblScoreObtained", "ScoreObtained", {7965, 2700, 1335, 345}, kVerdanaBold);
    ui::setForeColour(*lblScoreObtained_, kScoreRed.toQColor());
    // The values read as their text, each labelled by its caption.
    ui::labelBy(*nameCaption, *lblCandName_);
    ui::labelBy(*dateCaption, *lblExamDate_);
    ui::labelBy(*passCaption, *lblPassScore_);
    ui::labelBy(*scoreCaption, *lblScoreObtained_);

    label1_ = centred(b, "Label1", "Label1", {4350, 3330, 3615, 375}, kVerdanaBold);
    label1_->setFrameStyle(QFrame::Box | QFrame::Plain);
    ui::setForeColour(*label1_, kScoreRed.toQColor());

    centred(b, "Label2", "S e c t i o n w i s e  S c o r i n g", {1395, 3990, 5025, 375}, kCentaurBold);
    centred(b, "Label3", "% Correct", {6540, 3990, 1665, 390}, kCentaurBold);

    // The buttons come before the grids, so the first of them has the focus when the sheet opens.
    QPushButton* buttons[] = {
        b.commandButton("cmdPrint", QStringLiteral("&Print"), {8550, 4380, 2775, 495}, [this] { print(); }),
        b.commandButton("CmdAnswers", QStringLiteral("&View Wrong Answers"), {8550, 5070, 2775, 495},
                        [this] { viewWrongAnswers(); }),
        b.commandButton("CmdExit", QStringLiteral("&Exit "), {8550, 5790, 2775, 495},
                        [this] {
                            if (!exitGuard_->isEnabled())
                                exitExam();
                        }),
    };
    // Armed each time the sheet comes on screen; its one tick ends the guard.
    exitGuard_ = b.timer("tmrExitGuard", kExitGuardMs, false, [this] { exitGuard_->setEnabled(false); });
    for (QPushButton* button : buttons)
        ui::setFont(*button, kButtonFont);

    const store::BoundView::Mode updatable = store::BoundView::Mode::Updatable;
    const std::string& file = context_.profile.storeFileName;
    data1_ = std::make_unique<store::BoundView>(context_.workDir, file, updatable);
    data1_->setRecordSource(store::workingTableName(1));
    data2_ = std::make_unique<store::BoundView>(context_.workDir, file, updatable);
    data2_->setRecordSource(store::workingTableName(1));
    data3_ = std::make_unique<store::BoundView>(context_.workDir, file, updatable);
    data3_->setRecordSource(store::catalogue::categoryTable());
    data4_ = std::make_unique<store::BoundView>(context_.workDir, file, updatable);
    data4_->setRecordSource(store::catalogue::categoryScoreTable());

    const ui::TwipScale& scale = b.scale();
    dbGrid1_ = new ui::DataGrid(b.client(), scale, {.scrollBars = Qt::ScrollBarAsNeeded});
    dbGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    dbGrid1_->setGeometry(scale.rect({480, 4365, 6525, 2010}));
    dbGrid2_ = new ui::DataGrid(b.client(), scale, {.scrollBars = Qt::ScrollBarAlwaysOff});
    dbGrid2_->setObjectName(QStringLiteral("DBGrid2"));
    dbGrid2_->setGeometry(scale.rect({6975, 4365, 1020, 2010}));
    for (ui::DataGrid* grid : {dbGrid1_, dbGrid2_}) {
        ui::setFont(*grid, kGridFont);
        grid->show();
    }
    ui::setAccessibleName(*dbGrid1_, QStringLiteral("Categories"));
    ui::setAccessibleName(*dbGrid2_, QStringLiteral("Percent correct per category"));
    dbGrid2_->followRowsOf(*dbGrid1_);
    // Field, width in twips, hidden, number format.
    dbGrid1_->setSource(*data3_, {{"sl_no", 873, false, ""}, {"cat_desc", 10583, false, ""}});
    dbGrid2_->setSource(*data4_, {{"cat_scores", 1773, false, ""}, {"Cat_correct", 1773, true, "Percent"}});

    // The per-category slots: hidden, one of each per category place.
    lblScTotals_ = ui::ControlArray<QLabel>("Lbl_sc_totals");
    lblScoreCorrect_ = ui::ControlArray<QLabel>("Lbl_score_correct");
    lblScore_ = ui::ControlArray<QLabel>("Lbl_score");
    for (int i = 0; i < categorySlots(); ++i)
        for (ui::ControlArray<QLabel>* array : {&lblScTotals_, &lblScoreCorrect_, &lblScore_}) {
            QLabel* slot = b.label({array->name(), i}, QString(), {0, 0, 600, 255});
            slot->hide();
            array->add(i, slot);
        }
}

int Form3::categorySlots() const
{
    return std::min(context_.profile.categorySlots, kMostCategorySlots);
}

void Form3::openBoundViews()
{
    // Data1 and Data2 are re-pointed by the computation before they are first read.
    try {
        data3_->refresh();
        data4_->refresh();
    } catch (const store::StoreError& failure) {
        reportStoreProblemOnce(failure);
    }
}

void Form3::reportStoreProblemOnce(const std::exception& failure)
{
    if (storeProblemReported_)
        return;
    storeProblemReported_ = true;
    if (const auto* storeFailure = dynamic_cast<const store::StoreError*>(&failure))
        ui::reportStoreProblem(context_.services.messages, *storeFailure);
}

void Form3::computeAndShow()
{
    app::RunState& run = context_.run;
    const app::PracticeRun* practice = context_.practice ? &*context_.practice : nullptr;
    run.examQuestionCount = practice ? practice->count() : context_.profile.questionsPerExam;
    // Answers the exam could not write are this sheet's to count, once.
    const std::optional<app::RunState::UnsavedAnswers> unsaved = std::exchange(run.unsavedAnswers, std::nullopt);
    try {
        result_ = computeScore(context_.profile, run.examCode, {*data1_, *data2_, *data3_, *data4_},
                               unsaved ? &*unsaved : nullptr, practice);
    } catch (const store::StoreError& failure) {
        reportStoreProblemOnce(failure);
    }

    // Name, date, time, title and pass mark show even when the store failed.
    // A name of any length stays in its own box, clear of the "Name" caption and the sheet's edge.
    ui::fitTextInBox(*lblCandName_, QString::fromStdString(run.candidateName), kSmallestNamePoints);
    const QDateTime now = QDateTime::currentDateTime();
    lblExamDate_->setText(shortDateText(now.date()));
    lblExamTime_->setText(longTimeText(now.time()));
    // The user's formats may be longer than the design's.
    for (QLabel* label : {lblExamDate_, lblExamTime_})
        ui::fitOneLine(*label);
    app::SetScoreTitle(run, context_.profile,
                       {[this](const std::string& t) { lblExamTitle_->setText(QString::fromStdString(t)); },
                        [this](const std::string& t) { lblPassScore_->setText(QString::fromStdString(t)); }});
    if (result_) {
        showResult(*result_);
        if (result_->rowsNotSaved) {
            // The store's disk took nothing more: the history beside it would not either. One
            // message says what the sheet shows and what was not kept.
            showCategoryScoresFromMemory(*result_);
            context_.services.messages.show(notSavedMessage(*result_, unsaved), ui::MessageButtons::Ok,
                                            ui::MessageIcon::None);
        } else {
            if (unsaved)
                context_.services.messages.show(notSavedMessage(*result_, unsaved), ui::MessageButtons::Ok,
                                                ui::MessageIcon::None);
            keepInHistory(context_, *result_);
        }
    } else {
        lblScoreObtained_->clear();
        label1_->clear();
    }
}

void Form3::showResult(const ScoreResult& result)
{
    lblScoreObtained_->setText(QString::number(result.score) + QStringLiteral("/1000"));
    ui::fitOneLine(*lblScoreObtained_);
    const bool passed = result.score >= context_.run.passScore;
    label1_->setText(passed ? QStringLiteral("Congratulations!") : QStringLiteral("Sorry, please try again!"));
    ui::setBackColour(*label1_, (passed ? kPassGreen : kFailRed).toQColor());

    for (int i = 0; i < categorySlots(); ++i) {
        lblScTotals_[i].setText(QString::fromStdString(result.totals[i]));
        lblScoreCorrect_[i].setText(QString::fromStdString(result.correct[i]));
        lblScore_[i].setText(QString::fromStdString(result.percent[i]));
    }
    if (!result.categoriesShown) {
        dbGrid1_->clearSource();
        dbGrid2_->clearSource();
        context_.services.messages.show(
            categoryProblem(context_.profile.storeFileName, context_.workDir, result.categoryCount, categorySlots()),
            ui::MessageButtons::Ok, ui::MessageIcon::None);
    }
}

void Form3::showCategoryScoresFromMemory(const ScoreResult& result)
{
    if (!result.categoriesShown || !dbGrid2_)
        return;
    std::vector<std::vector<QString>> rows;
    for (long i = 0; i < result.categoryCount; ++i)
        rows.push_back({QString::fromStdString(result.percent[static_cast<size_t>(i)]),
                        QString::fromStdString(result.correct[static_cast<size_t>(i)])});
    dbGrid2_->showTexts(std::move(rows));
}

std::string Form3::notSavedMessage(const ScoreResult& result,
                                   const std::optional<app::RunState::UnsavedAnswers>& unsaved) const
{
    if (!result.rowsNotSaved)
        return unsaved->problem + " The answers of the last question shown are counted in the score all the same.";
    std::string text = ui::describeStoreProblem(*result.rowsNotSaved);
    if (unsaved)
        text += " The answers of the last question shown could not be saved either; they are counted all the same.";
    return text + " The score sheet shows the result worked out from the answers; the section-wise results and"
                  " the score history could not be saved.";
}

void Form3::onUnload()
{
    // The grids let go of their views before the views go.
    if (dbGrid1_)
        dbGrid1_->clearSource();
    if (dbGrid2_)
        dbGrid2_->clearSource();
    dbGrid1_ = dbGrid2_ = nullptr;
    data1_.reset();
    data2_.reset();
    data3_.reset();
    data4_.reset();
    lblExamTitle_ = lblCandName_ = lblExamDate_ = lblExamTime_ = nullptr;
    lblPassScore_ = lblScoreObtained_ = label1_ = nullptr;
    exitGuard_ = nullptr;
    lblScTotals_.clear();
    lblScoreCorrect_.clear();
    lblScore_.clear();
}

void Form3::onCloseBox()
{
    // The close box ends the exam as Exit does, so the candidate lands on the main window.
    exitExam();
}

void Form3::onShown()
{
    exitGuard_->setEnabled(true); // a fresh half second
}

void Form3::print()
{
    ui::printWindow(context_.services.printer, context_.services.messages, *form().client(), "Norvane score sheet");
}

void Form3::viewWrongAnswers()
{
    const int bank = context_.profile.isSingleBank() ? 1 : context_.run.examCode;
    const std::string review = ui::wrongAnswersWindow(bank);
    if (!context_.windows.canShow(review))
        return;
    hide();
    context_.windows.show(review);
}

bool Form3::exitExam()
{
    app::RunState& run = context_.run;
    const int bank = context_.profile.isSingleBank() ? 1 : run.examCode;
    if (data1_)
        data1_->close();
    bool cleared = true;
    if (context_.profile.hasBank(bank)) {
        try {
            store::Database::open(context_.workDir, context_.profile.storeFileName)
                .execute(store::catalogue::resetAnswers(bank));
        } catch (const store::StoreError& failure) {
            // Told once, and Exit goes on: the next exam's draw clears the bank's marks anyway,
            // and a candidate must never be kept on the sheet by a full disk or a locked store.
            ui::reportStoreProblem(context_.services.messages, failure);
            cleared = false;
        }
    }
    run.questionNumber = 0;
    run.wrongReviewCode = 0;
    run.examCode = 0;
    context_.practice.reset(); // the practice, if one ran, ends with its sheet
    app::AppContext& context = context_; // this instance is released below
    if (context.windows.canShow(ui::kExamWindow))
        context.windows.release(ui::kExamWindow);
    hide();
    unload();
    releaseExamWindows();
    context.windows.show(ui::kMainWindow);
    return cleared;
}

void Form3::releaseExamWindows()
{
    ui::WindowRegistry& windows = context_.windows;
    std::vector<std::string> going{ui::kScoreSheet};
    for (int bank = 1; bank <= context_.profile.bankCount; ++bank)
        going.push_back(ui::wrongAnswersWindow(bank));
    going.push_back(ui::kExhibitViewer);
    for (const std::string& name : going)
        if (windows.canShow(name))
            windows.release(name);
    // A show-answer window left open when the countdown ended the exam goes with the exam;
    // an unloaded one keeps its instance (and its clock) as between look-ups.
    if (ui::Window* showAnswer = windows.live(ui::kShowAnswerWindow); showAnswer && showAnswer->isLoaded())
        windows.release(ui::kShowAnswerWindow);
}

} // namespace norvane::results
