#include "exam/Form211.h"

#include "app/AppContext.h"
#include "exam/ExamDraw.h"
#include "exam/EndExamSave.h"
#include "exam/ExamLayout.h"
#include "exam/Form5.h"
#include "exam/OpenExhibit.h"
#include "exam/QuestionControls.h"
#include "exam/SpokenQuestion.h"
#include "store/BoundView.h"
#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "ui/AccessibleName.h"
#include "ui/Binding.h"
#include "ui/ClickEvents.h"
#include "ui/ClickableLabel.h"
#include "ui/CheckBox.h"
#include "ui/ClickablePictureBox.h"
#include "ui/FormBuilder.h"
#include "ui/OptionButton.h"
#include "ui/ResizeWatcher.h"
#include "ui/TextBox.h"
#include "ui/WindowNames.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <exception>
#include <unordered_map>

namespace norvane::exam {

namespace {
constexpr ui::Rgb kDarkRed{128, 0, 0};
} // namespace

Form211::Form211(app::AppContext& context)
    : ui::Window(context.windows, ui::kExamWindow), context_(context), timing_(context),
      countdown_(
          [this] {
              // ExamMinutes is set at the first tick, as it always was.
              app::SetExamMinutes(context_.run, context_.profile);
              return timing_.limitSeconds(examStandardMinutes(context_));
          },
          [this] { return endAtLimit(); }, [this] { return context_.monotonicClock().now(); })
{
    countdown_.setDisplay([this](std::optional<std::int64_t> left) { return timing_.clockText(left); });
}

Form211::~Form211() = default;

int Form211::bank() const
{
    // A single-bank edition has bank 1 only, whatever the code says.
    if (context_.profile.isSingleBank())
        return 1;
    return context_.run.examCode;
}

ui::FormLook Form211::formLook() const
{
    return ui::FormLook{
        .caption = context_.profile.isSingleBank() ? context_.profile.examWindowCaptions[0] : "Exam",
        .style = ui::WindowStyle::Maximised,
        .clientWidthTwips = kExamDesignWidth,
        .clientHeightTwips = kExamDesignHeight,
    };
}

void Form211::createControls(ui::FormBuilder& b)
{
    const ui::FontLook bold{.family = "MS Sans Serif", .points = 8.25, .bold = true};

    rav_ = std::make_unique<store::BoundView>(context_.workDir, context_.profile.storeFileName,
                                              store::BoundView::Mode::Updatable);
    data1_ = std::make_unique<store::BoundView>(context_.workDir, context_.profile.storeFileName,
                                                store::BoundView::Mode::Updatable);
    data1_->setRecordSource(store::catalogue::showAnswerTable());
    binding_ = std::make_unique<ui::Binding>(*rav_);
    marks_ = std::make_unique<store::BoundView>(context_.workDir, context_.profile.storeFileName,
                                                store::BoundView::Mode::Updatable);
    marks_->setRecordSource(store::catalogue::itemMarksTable());
    markBinding_ = std::make_unique<ui::Binding>(*marks_);

    // Created top to bottom, left to right: that is the Tab order.
    b.label("lblID", QStringLiteral("ID"), {});
    text1_ = b.textBox("Text1", ui::TextBoxKind::SingleLine, {});
    // The drawn ID is shown, never edited: a typed ID would reach tblRandom and showans.
    text1_->setLocked(true);
    ui::setAccessibleName(*text1_, QStringLiteral("Question ID"));
    binding_->bind(*text1_, "tblrandom.ID");
    QLabel* numberCaption = b.label("Label2", QStringLiteral("Question No."), {});
    lblRecCount_ = b.label("LblRec_Count", QString(), {});
    ui::setFont(*lblRecCount_, bold);
    ui::labelBy(*numberCaption, *lblRecCount_);
    lblPause_ = b.clickableLabel("LblPause", QString::fromLatin1(kPauseCaption), {}, [this] { togglePause(); });
    ui::setFixedSingleBorder(*lblPause_);
    lblPause_->setAlignment(Qt::AlignCenter);
    QLabel* clockCaption = b.label("Label1", QStringLiteral("Time Left:"), {});
    QLabel* clock = clockLabel(b, QStringLiteral("Time left"));
    ui::labelBy(*clockCaption, *clock);

    // The candidate starts at the question: a screen reader reads it first, and Tab goes on to
    // the exhibit and the answers in order.
    question_ = readOnlyTextBox(b, *binding_, ui::ControlName("text2", 0), "question", QStringLiteral("Question"));
    question_->setFocus();

    picture1_ = b.clickablePictureBox("Picture1", {}, [this] { openExhibit(); });
    picture1_->setText(QStringLiteral("Exhibit"));
    picture1_->setAlignment(Qt::AlignCenter);
    ui::setFont(*picture1_, bold);
    picture1_->setAccessibleName(QStringLiteral("Exhibit"));
    picture1_->setAccessibleDescription(QStringLiteral("Opens the picture of this question"));
    picture1_->setVisible(false);

    QLabel* bestChoice = b.label(
        "lblBestChoice", QStringLiteral("Select the best Choice(s). Choose only ONE choice unless specified above."), {});
    ui::setForeColour(*bestChoice, kDarkRed.toQColor());

    static constexpr int kAnswerBoxIndex[4] = {1, 2, 4, 5};
    std::array<ui::TextBox*, 4> answers{};
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        const QString answerName = QStringLiteral("Answer %1").arg(k + 1);
        ui::OptionButton* option = b.optionButton("Option" + n, QString(), {});
        QCheckBox* check = b.checkBox("Check" + n, QString(), {});
        binding_->bind(*check, "correctanswer" + n);
        ui::TextBox* answer = readOnlyTextBox(b, *binding_, ui::ControlName("text2", kAnswerBoxIndex[k]),
                                              "answer" + n, QStringLiteral("Answer %1 text").arg(k + 1));
        // Each choice says its answer; the answer box stays readable but out of the Tab order.
        nameAfterAnswer(*option, answerName, *answer);
        nameAfterAnswer(*check, answerName, *answer);
        leaveTabOrder(*answer);
        answers[static_cast<size_t>(k)] = answer;
    }
    text3_ = b.textBox("Text3", ui::TextBoxKind::SingleLine, {});
    text3_->setLocked(true);
    text3_->setVisible(false);
    binding_->bind(*text3_, "question_type");

    b.commandButton("cmdEndExam", QStringLiteral("&End Exam"), {}, [this] { EndExam(); });
    b.commandButton("cmdPrevQ", QStringLiteral("&Previous Question"), {}, [this] { previousQuestion(); });
    b.commandButton("CmdNextQ", QStringLiteral("&Next Question"), {}, [this] { nextQuestion(); });
    b.commandButton("Command1", QStringLiteral("Show Answer Now !"), {}, [this] { showAnswer(); });

    // Item review, after every specified control so that their Tab order stays as it was.
    checkMark_ = b.checkBox("CheckMark", QStringLiteral("&Mark for review"), {});
    checkMark_->setAccessibleName(QStringLiteral("Mark for review"));
    markBinding_->bind(*checkMark_, "marked");
    QPushButton* review = b.commandButton("cmdReviewItems", QStringLiteral("&Review Items"), {}, [this] { reviewItems(); });
    review->setAccessibleName(QStringLiteral("Review Items"));
    review->setAccessibleDescription(QStringLiteral("Lists every question with its state and goes to any of them"));

    ui::Timer* timer1 = b.timer("Timer1", 0, true, [this] {
        countdown_.tick();
        timing_.afterTick(countdown_.secondsLeft());
    });
    countdown_.attach(*clock, *timer1);
    timing_.createControls(*this, b, *clock, [this] { countdown_.redraw(); });

    choices_ = findAnswerChoices(*b.client());
    choices_.answers = answers;
    driveChecksFromOptions(*this, choices_);
    new ui::ResizeWatcher(*b.client(), [this] { layOut(); });
    layOut();
}

void Form211::layOut()
{
    if (isLoaded())
        layOutExamWindow(*form().client());
}

void Form211::onLoad()
{
    // An opening that fails (a locked store, say) leaves the run state as it found it, so the
    // next try starts at question 1 again.
    const app::RunState found = context_.run;
    try {
        open();
    } catch (...) {
        context_.run = found;
        throw;
    }
}

void Form211::open()
{
    ++context_.run.questionNumber;
    showQuestionNumber();
    if (!context_.profile.isSingleBank())
        setCaption(context_.profile.examWindowCaptions[static_cast<std::size_t>(bank() - 1)]);

    // Stores written before the marks for review existed lack their table; the draw clears and
    // fills it.
    // Only in a store of this layout: another program's file is refused by the draw, unchanged.
    store::Database marksDb = store::Database::open(context_.workDir, context_.profile.storeFileName);
    marksDb.openRecordSet(store::catalogue::examQuestions(bank()), store::RecordSetKind::Snapshot);
    marksDb.execute(store::itemMarksSchema());
    drawExamQuestions(context_, bank(), context_.drawRandom());
    statement_ = store::catalogue::examQuestions(bank());
    rav_->setRecordSource(statement_);
    rav_->refresh();
    data1_->refresh();
    // The marks share the exam view's connection, so a question's answers and mark are saved
    // in one transaction.
    marks_->shareConnectionOf(*rav_);
    marks_->refresh();
    followMark();
    setAnswerMode();
    showQuestionNumber();
    // The first question shows its exhibit button too: a candidate must not have to move away
    // and back to see the picture the question refers to.
    if (hasQuestions())
        showExhibitButton();
    timing_.start(examStandardMinutes(context_));
    // The countdown starts last, so that its first tick comes one second after the opening has
    // finished, even when the draw's refusal kept the candidate in a message box.
    countdown_.start();
}

void Form211::onUnload()
{
    markBinding_.reset();
    marks_.reset();
    checkMark_ = nullptr;
    binding_.reset();
    rav_.reset();
    data1_.reset();
    choices_ = {};
    text1_ = nullptr;
    text3_ = nullptr;
    lblRecCount_ = nullptr;
    lblPause_ = nullptr;
    picture1_ = nullptr;
    question_ = nullptr;
}

void Form211::onCloseBox()
{
    // Closing the window is one more way to end the exam, and only when the candidate says so.
    if (context_.services.messages.show(kEndExamQuestion, ui::MessageButtons::YesNo, ui::MessageIcon::Warning) ==
        ui::MessageResult::Yes)
        EndExam();
}

bool Form211::hasQuestions() const
{
    return rav_ && rav_->isOpen() && rav_->records().recordCount() > 0;
}

void Form211::setAnswerMode()
{
    SetAnswerMode(text3_ ? text3_->text() : QString(), choices_);
}

void Form211::showQuestionNumber()
{
    if (lblRecCount_)
        lblRecCount_->setText(QString::number(context_.run.questionNumber));
    if (question_)
        showQuestionPosition(*question_, context_.run.questionNumber,
                             hasQuestions() ? static_cast<int>(rav_->records().recordCount()) : 0, false);
}

void Form211::focusQuestion()
{
    if (question_)
        question_->editor()->setFocus(Qt::OtherFocusReason);
}

void Form211::showRowControls()
{
    setAnswerMode();
    showQuestionNumber();
    showExhibitButton();
    followMark();
}

void Form211::showExhibitButton()
{
    context_.run.exhibitPath = rav_->fieldOrNull("diagram1").toText();
    picture1_->setVisible(!context_.run.exhibitPath.empty());
}

void Form211::nextQuestion()
{
    if (!hasQuestions())
        return;
    saveQuestionOnShow();
    rav_->moveNext();
    setAnswerMode();
    ++context_.run.questionNumber;
    showQuestionNumber();
    if (rav_->records().eof()) {
        rav_->movePrevious();
        setAnswerMode();
        --context_.run.questionNumber;
        showQuestionNumber();
    }
    showExhibitButton();
    followMark();
    focusQuestion();
}

void Form211::previousQuestion()
{
    if (!hasQuestions())
        return;
    saveQuestionOnShow();
    rav_->movePrevious();
    setAnswerMode();
    --context_.run.questionNumber;
    showQuestionNumber();
    if (rav_->records().bof()) {
        rav_->moveNext();
        setAnswerMode();
        ++context_.run.questionNumber;
        showQuestionNumber();
    }
    showExhibitButton();
    followMark();
    focusQuestion();
}

void Form211::togglePause()
{
    const bool running = countdown_.isRunning();
    if (running)
        countdown_.pause();
    else
        countdown_.resume();
    lblPause_->setText(QString::fromLatin1(running ? kRestartCaption : kPauseCaption));
}

void Form211::openExhibit()
{
    if (!hasQuestions())
        return;
    OpenExhibit(context_, *this, *rav_);
}

void Form211::showAnswer()
{
    if (!hasQuestions() || !rav_->hasCurrent())
        return;
    // The drawn ID of the question on show; the exam view is not moved, so the marks made on
    // it stay pending until the next move.
    const store::Value drawnId = rav_->fieldOrNull("tblrandom.ID");
    // A key the show-answer window cannot read is told before the shown question is recorded.
    checkAnswerKeyReadable(context_, bank());
    {
        // The clearing and the new row reach the disk together: a failed write leaves the
        // earlier shown question, never an empty table, and leaves no row pending to be written
        // a second time by the next look-up.
        store::Database db = store::Database::open(context_.workDir, context_.profile.storeFileName);
        store::Database::Transaction transaction(db);
        db.execute(store::catalogue::clearShowAnswer());
        store::RecordSet shown = db.openRecordSet(store::catalogue::showAnswerTable(), store::RecordSetKind::Dynaset);
        shown.addNew();
        shown.setField("id", drawnId);
        shown.update();
        transaction.commit();
    }
    data1_->refresh();
    if (context_.profile.isSingleBank()) {
        context_.windows.show(ui::kShowAnswerWindow);
        hide();
    } else {
        hide();
        // A window that fails to open must not leave the exam hidden with nothing on screen.
        try {
            context_.windows.show(ui::kShowAnswerWindow);
        } catch (...) {
            show();
            throw;
        }
    }
}

bool Form211::endAtLimit()
{
    // The time is up. An end that fails (a store locked by another program) is told once, and
    // the next ticks try again until the exam has ended.
    try {
        EndExam();
        return true;
    } catch (const std::exception& failure) {
        if (!limitEndFailureTold_) {
            limitEndFailureTold_ = true;
            context_.windows.reportFailure(failure);
        }
        return false;
    }
}

void Form211::EndExam()
{
    if (!isLoaded())
        return;
    // When the end fails after its moves, the window goes back to the question it showed, its
    // controls in step with that row.
    const long shown = hasQuestions() && rav_->hasCurrent() ? rav_->records().position() : -1;
    try {
        endExamSteps();
    } catch (...) {
        if (shown >= 0 && isLoaded() && hasQuestions() && rav_->records().position() != shown) {
            rav_->moveTo(shown);
            showRowControls();
        }
        throw;
    }
}

void Form211::endExamSteps()
{
    if (hasQuestions()) {
        // Answers that cannot be written (a full disk) go to the score sheet in memory.
        saveForEnd(context_, *rav_, marks_.get());
        rav_->moveFirst(); // writes the marks of the question on show
        rav_->moveLast();
    }
    // The item-review list goes with the exam, whichever way the exam ended.
    if (context_.windows.canShow(ui::kItemReview))
        context_.windows.unload(ui::kItemReview);
    context_.run.examSecondsUsed = countdown_.count();
    context_.run.examTiming = timing_.record();
    if (context_.showIfPresent(ui::kScoreSheet)) {
        unload();
        return;
    }
    // A program without a score sheet goes back to the main window, and the next exam starts
    // afresh as the score sheet's Exit would have it.
    context_.windows.show(ui::kMainWindow);
    context_.run.questionNumber = 0;
    context_.windows.release(ui::kExamWindow);
}

void Form211::saveBeforeSessionEnd()
{
    if (rav_ && rav_->isOpen())
        saveQuestionOnShow();
}

void Form211::saveQuestionOnShow()
{
    store::BoundView::updateTogether({rav_.get(), marks_.get()});
}

void Form211::followMark()
{
    if (!marks_ || !marks_->isOpen() || !checkMark_)
        return;
    const store::Value id = rav_->fieldOrNull("tblrandom.ID");
    bool found = false;
    if (id.isInteger() && marks_->records().recordCount() > 0) {
        marks_->findFirst(store::catalogue::itemMarkCriterion(static_cast<long>(id.toInt())));
        found = !marks_->records().noMatch();
    }
    // A question without a row of marks (none drawn) cannot be marked: a tick would land on
    // another question's row.
    checkMark_->setEnabled(found);
    if (!found)
        checkMark_->setChecked(false);
}

void Form211::reviewItems()
{
    context_.windows.show(ui::kItemReview);
}

bool Form211::jumpTo(int number)
{
    if (!hasQuestions() || number < 1 || number > rav_->records().recordCount())
        return false;
    saveQuestionOnShow();
    rav_->moveTo(number - 1);
    context_.run.questionNumber = number;
    showRowControls();
    focusQuestion();
    return true;
}

std::vector<ItemState> Form211::itemStates() const
{
    std::vector<ItemState> items;
    if (!hasQuestions())
        return items;
    std::unordered_map<std::int64_t, bool> marked;
    if (marks_ && marks_->isOpen()) {
        const store::RecordSet& m = marks_->records();
        const int idField = m.fieldOrdinal("ID");
        const int markField = m.fieldOrdinal("marked");
        for (long row = 0; row < m.recordCount(); ++row)
            marked[m.fieldAt(row, idField).toInt()] = m.fieldAt(row, markField).toBool();
    }
    const store::RecordSet& r = rav_->records();
    const long onShow = r.hasCurrent() ? r.position() : -1;
    // Names looked up once: the list may hold ten thousand questions.
    const int idField = r.fieldOrdinal("tblrandom.ID");
    const int questionField = r.fieldOrdinal("question");
    int answerFields[4];
    for (int k = 0; k < 4; ++k)
        answerFields[k] = r.fieldOrdinal("correctanswer" + std::to_string(k + 1));
    items.reserve(static_cast<size_t>(r.recordCount()));
    for (long row = 0; row < r.recordCount(); ++row) {
        ItemState item;
        item.number = static_cast<int>(row + 1);
        item.id = static_cast<long>(r.fieldAt(row, idField).toInt());
        const QString text = QString::fromStdString(r.fieldAt(row, questionField).toText());
        item.opening = openingWords(text);
        item.text = text.simplified();
        if (row == onShow) {
            // As the candidate sees it: the answers and the mark not yet saved count.
            for (QCheckBox* check : choices_.checks)
                item.answered = item.answered || (check && check->isChecked());
            item.marked = checkMark_ && checkMark_->isChecked();
        } else {
            for (int field : answerFields)
                item.answered = item.answered || r.fieldAt(row, field).toBool();
            const auto found = marked.find(item.id);
            item.marked = found != marked.end() && found->second;
        }
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace norvane::exam
