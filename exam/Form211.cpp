#include "exam/Form211.h"

#include "app/AppContext.h"
#include "exam/ExamLayout.h"
#include "exam/ExamWindowNames.h"
#include "exam/Form5.h"
#include "exam/OpenExhibit.h"
#include "exam/QuestionControls.h"
#include "store/BoundView.h"
#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/Draw.h"
#include "ui/AccessibleName.h"
#include "ui/Binding.h"
#include "ui/ClickEvents.h"
#include "ui/ClickableLabel.h"
#include "ui/ClickablePictureBox.h"
#include "ui/FormBuilder.h"
#include "ui/OptionButton.h"
#include "ui/ResizeWatcher.h"
#include "ui/TextBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace norvane::exam {

namespace {
constexpr ui::Rgb kDarkRed{128, 0, 0};
// Marks of the main window; the exam falls back to it when this program has no score sheet.
constexpr const char* kMainWindowName = "Form1";
} // namespace

Form211::Form211(app::AppContext& context)
    : ui::Window(context.windows, kExamWindowName), context_(context),
      countdown_(
          [this] {
              app::SetExamMinutes(context_.run, context_.profile);
              return static_cast<std::int64_t>(context_.run.examMinutes) * 60;
          },
          [this] { EndExam(); })
{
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

    // Created top to bottom, left to right: that is the Tab order.
    b.label("lblID", QStringLiteral("ID"), {});
    text1_ = b.textBox("Text1", ui::TextBoxKind::SingleLine, {});
    // The drawn ID is shown, never edited: a typed ID would reach tblRandom and showans.
    text1_->setLocked(true);
    ui::setAccessibleName(*text1_, QStringLiteral("Question ID"));
    binding_->bind(*text1_, "tblrandom.ID");
    b.label("Label2", QStringLiteral("Question No."), {});
    lblRecCount_ = b.label("LblRec_Count", QString(), {});
    ui::setFont(*lblRecCount_, bold);
    lblRecCount_->setAccessibleName(QStringLiteral("Question number"));
    lblPause_ = b.clickableLabel("LblPause", QString::fromLatin1(kPauseCaption), {}, [this] { togglePause(); });
    ui::setFixedSingleBorder(*lblPause_);
    lblPause_->setAlignment(Qt::AlignCenter);
    lblPause_->setAccessibleName(lblPause_->text());
    b.label("Label1", QStringLiteral("Time Left:"), {});
    QLabel* clock = clockLabel(b, QStringLiteral("Time left"));

    readOnlyTextBox(b, *binding_, ui::ControlName("text2", 0), "question", QStringLiteral("Question"));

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
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        const QString answerName = QStringLiteral("Answer %1").arg(k + 1);
        ui::OptionButton* option = b.optionButton("Option" + n, QString(), {});
        option->setAccessibleName(answerName);
        QCheckBox* check = b.checkBox("Check" + n, QString(), {});
        check->setAccessibleName(answerName);
        binding_->bind(*check, "correctanswer" + n);
        readOnlyTextBox(b, *binding_, ui::ControlName("text2", kAnswerBoxIndex[k]), "answer" + n,
                        QStringLiteral("Answer %1 text").arg(k + 1));
    }
    text3_ = b.textBox("Text3", ui::TextBoxKind::SingleLine, {});
    text3_->setLocked(true);
    text3_->setVisible(false);
    binding_->bind(*text3_, "question_type");

    b.commandButton("cmdEndExam", QStringLiteral("&End Exam"), {}, [this] { EndExam(); });
    b.commandButton("cmdPrevQ", QStringLiteral("&Previous Question"), {}, [this] { previousQuestion(); });
    b.commandButton("CmdNextQ", QStringLiteral("&Next Question"), {}, [this] { nextQuestion(); });
    b.commandButton("Command1", QStringLiteral("Show Answer Now !"), {}, [this] { showAnswer(); });

    ui::Timer* timer1 = b.timer("Timer1", 0, true, [this] { countdown_.tick(); });
    countdown_.attach(*clock, *timer1);

    choices_ = findAnswerChoices(*b.client());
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
    ++context_.run.questionNumber;
    showQuestionNumber();
    if (!context_.profile.isSingleBank())
        setCaption(context_.profile.examWindowCaptions[static_cast<std::size_t>(bank() - 1)]);

    store::DrawQuestions(context_.profile.questionsPerExam,
                         store::DrawSource{context_.workDir, context_.profile.storeFileName, bank()},
                         context_.services.messages, context_.drawRandom());
    statement_ = store::catalogue::examQuestions(bank());
    rav_->setRecordSource(statement_);
    rav_->refresh();
    data1_->refresh();
    setAnswerMode();
    // The first question shows its exhibit button too: a candidate must not have to move away
    // and back to see the picture the question refers to.
    if (hasQuestions())
        showExhibitButton();
    // The countdown starts last, so that its first tick comes one second after the opening has
    // finished, even when the draw's refusal kept the candidate in a message box.
    countdown_.start();
}

void Form211::onUnload()
{
    binding_.reset();
    rav_.reset();
    data1_.reset();
    choices_ = {};
    text1_ = nullptr;
    text3_ = nullptr;
    lblRecCount_ = nullptr;
    lblPause_ = nullptr;
    picture1_ = nullptr;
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
}

void Form211::previousQuestion()
{
    if (!hasQuestions())
        return;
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
}

void Form211::togglePause()
{
    const bool running = countdown_.isRunning();
    if (running)
        countdown_.pause();
    else
        countdown_.resume();
    const QString caption = QString::fromLatin1(running ? kRestartCaption : kPauseCaption);
    lblPause_->setText(caption);
    lblPause_->setAccessibleName(caption);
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
        context_.windows.show(kShowAnswerWindowName);
        hide();
    } else {
        hide();
        // A window that fails to open must not leave the exam hidden with nothing on screen.
        try {
            context_.windows.show(kShowAnswerWindowName);
        } catch (...) {
            show();
            throw;
        }
    }
}

void Form211::EndExam()
{
    if (!isLoaded())
        return;
    if (hasQuestions()) {
        rav_->moveFirst(); // writes the marks of the question on show
        rav_->moveLast();
    }
    context_.run.examSecondsUsed = countdown_.count();
    if (context_.showIfPresent(kScoreSheetName)) {
        unload();
        return;
    }
    // A program without a score sheet goes back to the main window, and the next exam starts
    // afresh as the score sheet's Exit would have it.
    context_.windows.show(kMainWindowName);
    context_.run.questionNumber = 0;
    context_.windows.release(kExamWindowName);
}

} // namespace norvane::exam
