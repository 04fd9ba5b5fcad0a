/*
 * Builds the answer-key review of one bank on a read-only BoundView over the bank's review table.
 * Bound controls show the ID, the question, four answers with their correct flags, a hidden
 * question type and the explanation; a timer drives a clock that counts up. onLoad starts the
 * clock and advances the question counter, and openBoundViews fills the view, sets the answer mode
 * from the question type and names the correct answers. Next, Previous and End move the view and
 * the counter together, clamped at both ends, and recordStep then refreshes the answer mode, the
 * exhibit visibility and the spoken names.
 */
#include "review/BankReviewWindow.h"

#include "app/AppContext.h"
#include "exam/OpenExhibit.h"
#include "exam/SpokenQuestion.h"
#include "review/ExhibitPicture.h"
#include "store/BoundView.h"
#include "store/Catalogue.h"
#include "store/StoreError.h"
#include "ui/Binding.h"
#include "ui/ClickablePictureBox.h"
#include "ui/AccessibleName.h"
#include "ui/FormBuilder.h"
#include "ui/OptionButton.h"
#include "ui/StoreProblem.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"
#include "ui/WindowNames.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace norvane::review {

namespace {

constexpr ui::Rgb kBackColour{192, 192, 192};
constexpr ui::Rgb kClockColour{128, 0, 0};
// Tops of the four key check boxes; the option buttons and answer boxes use kAnswerRowTops
// instead.
constexpr int kCheckTops[] = {2640, 3435, 4365, 5280};
constexpr int kAnswerRowTops[] = {2760, 3600, 4440, 5280}; // the option buttons and the answer boxes
constexpr int kAnswerElements[] = {1, 2, 4, 5}; // text2 elements of answer1..answer4

const ui::FontLook kQuestionFont{.family = "Courier New", .points = 9.75};

// A caption wider than its button at this screen's font grows the button to the right rather
// than being cut off.
void fitCaption(QPushButton& button)
{
    // '&' only marks the shortcut letter, so it is removed before measuring and adds no width.
    QString shown = button.text();
    shown.remove(QLatin1Char('&'));
    // 16 pixels beyond the text width leave room for the button's frame; a caption that already
    // fits leaves the button unchanged.
    const int needed = QFontMetrics(button.font()).horizontalAdvance(shown) + 16;
    if (needed > button.width())
        button.resize(needed, button.height());
}

// The choice controls take no input, and look it: grey boxes without the white of an editable
// control, but with marks as dark as ever, so the key stays easy to read.
void showAsKey(QWidget& control, const QString& accessibleName)
{
    // Disabled controls take no clicks or keys. Their disabled palette is then reset so text and
    // marks use the normal window-text colour and the fill matches the window's grey.
    control.setEnabled(false);
    QPalette palette = control.palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, ui::colours::kWindowText.toQColor());
    palette.setColor(QPalette::Disabled, QPalette::Base, kBackColour.toQColor());
    control.setPalette(palette);
    control.setAccessibleName(accessibleName);
}

} // namespace

// The layout is fixed for the bank at construction and shifts every control this window places.
BankReviewWindow::BankReviewWindow(app::AppContext& context, int bank)
    : ui::Window(context.windows, ui::bankReviewWindow(bank)), context_(context), bank_(bank),
      layout_(reviewLayout(bank))
{
}

BankReviewWindow::~BankReviewWindow() = default;

ui::FormLook BankReviewWindow::formLook() const
{
    // at() is bounds-checked on the profile's captions. The client area grows by the layout
    // offset: bank 3 is 12720 by 8280 twips.
    return ui::FormLook{
        .caption = context_.profile.reviewWindowCaptions.at(static_cast<std::size_t>(bank_ - 1)),
        .style = ui::WindowStyle::Maximised,
        .clientWidthTwips = 12600 + layout_.dx,
        .clientHeightTwips = 8160 + layout_.dy,
        .backColour = kBackColour,
    };
}

void BankReviewWindow::createControls(ui::FormBuilder& b)
{
    const ReviewLayout& at = layout_;
    // The view and its record source exist before any binding is made; refresh waits until
    // openBoundViews.
    rav_ = std::make_unique<store::BoundView>(context_.workDir, context_.profile.storeFileName,
                                              store::BoundView::Mode::ReadOnly);
    rav_->setRecordSource(store::catalogue::reviewTable(bank_));
    binding_ = std::make_unique<ui::Binding>(*rav_);

    b.label("lblID", QStringLiteral("ID"), at.at(0, 0, 1215, 495));
    ui::TextBox* id = b.textBox("Text1", ui::TextBoxKind::SingleLine, at.at(1320, 0, 1215, 495));
    id->setEnabled(false);
    ui::setAccessibleName(*id, QStringLiteral("Question ID"));
    binding_->bind(*id, "ID");

    QLabel* number = b.label("Label2", QStringLiteral("Question No."), at.at(2880, 120, 1575, 255));
    ui::setFont(*number, {.family = "MS Sans Serif", .points = 9.75, .bold = true});
    // The count label is named LblRec_Count11, LblRec_Count22 or LblRec_Count33 for banks 1, 2 and
    // 3.
    lblCount_ = b.label("LblRec_Count" + std::to_string(11 * bank_), QString(), at.at(4560, 120, 615, 255));
    ui::setFont(*lblCount_, {.family = "MS Sans Serif", .points = 12, .bold = true});
    ui::labelBy(*number, *lblCount_);

    lblClock_ = b.label("lblClock", QString(), at.at(8880, 120, 1455, 465));
    ui::setFont(*lblClock_, {.family = "MS Sans Serif", .points = 12, .bold = true});
    ui::setForeColour(*lblClock_, kClockColour.toQColor());
    lblClock_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblClock_->setAlignment(Qt::AlignCenter);
    lblClock_->setAccessibleDescription(QStringLiteral("Time reviewing"));

    // The question is element 0 of the text2 control array; the answers take elements 1, 2, 4 and
    // 5.
    question_ = b.textBox({"text2", 0}, ui::TextBoxKind::MultiLineScrolling, at.at(120, 600, 10215, 1695));
    question_->setLocked(true);
    ui::setFont(*question_, kQuestionFont);
    ui::setAccessibleName(*question_, QStringLiteral("Question"));
    binding_->bind(*question_, "question");

    if (context_.profile.isSingleBank()) {
        const ui::TwipRect place = at.at(10320, 600, 1575, 735);
        ui::ClickablePictureBox* picture =
            b.clickablePictureBox("Picture1", place, [this] { openExhibit(); }, false);
        picture->setPicture(drawExhibitPicture(b.scale().size(place.width, place.height)));
        picture->setAccessibleName(QStringLiteral("Exhibit"));
        picture->hide(); // shown by the first move onto a question with a picture
        exhibit_ = picture;
    } else {
        // Multi-bank editions show a text button that stays visible and is widened if its caption
        // does not fit.
        QPushButton* button = b.commandButton("Picture1", QStringLiteral("E x h i b i t"),
                                              at.at(10440, 600, 1335, 735), [this] { openExhibit(); });
        ui::setFont(*button, {.family = "MS Sans Serif", .points = 12});
        button->setAccessibleName(QStringLiteral("Exhibit"));
        fitCaption(*button);
        exhibit_ = button;
    }

    // In each row the check box is bound to its correctanswer flag; the option button starts
    // hidden and is not bound here.
    for (int k = 0; k < 4; ++k) {
        const QString n = QString::number(k + 1);
        ui::CheckBox* check = b.checkBox("Check" + std::to_string(k + 1), QString(),
                                         at.at(120, kCheckTops[k], 495, 495));
        showAsKey(*check, QStringLiteral("Answer ") + n + QStringLiteral(" is correct"));
        binding_->bind(*check, "correctanswer" + std::to_string(k + 1));
        ui::OptionButton* option = b.optionButton("Option" + std::to_string(k + 1), QString(),
                                                  at.at(240, kAnswerRowTops[k], 495, 495));
        showAsKey(*option, QStringLiteral("Answer ") + n + QStringLiteral(" is the correct one"));
        option->hide();
    }
    for (int k = 0; k < 4; ++k) {
        ui::TextBox* answer = b.textBox({"text2", kAnswerElements[k]}, ui::TextBoxKind::MultiLineScrolling,
                                        at.at(600, kAnswerRowTops[k], 9735, 615));
        answer->setLocked(true);
        ui::setFont(*answer, kQuestionFont);
        binding_->bind(*answer, "answer" + std::to_string(k + 1));
        answers_[static_cast<std::size_t>(k)] = answer;
    }

    // Zero-sized and hidden, this box only carries the row's question_type, which is read back
    // through text4_->text().
    text4_ = b.textBox("Text4", ui::TextBoxKind::SingleLine, at.at(0, 0, 0, 0));
    text4_->hide();
    binding_->bind(*text4_, "question_type");

    QLabel* explanationCaption = b.label("Label1", QStringLiteral("Explanation"), at.at(4440, 6000, 1455, 375));
    ui::setFont(*explanationCaption, {.family = "MS Sans Serif", .points = 12});
    ui::TextBox* explanation = b.textBox("Text3", ui::TextBoxKind::MultiLineScrolling, at.at(600, 6360, 9735, 1575));
    explanation->setLocked(true);
    ui::setFont(*explanation, {.family = "MS Sans Serif", .points = 9.75});
    ui::setAccessibleName(*explanation, QStringLiteral("Explanation"));
    binding_->bind(*explanation, "explanation");

    fitCaption(*b.commandButton("cmdPrevQ", QStringLiteral("&Previous Question"), at.at(10560, 4080, 1215, 495),
                                [this] { previousQuestion(); }));
    fitCaption(*b.commandButton("CmdNextQ", QStringLiteral("&Next Question"), at.at(10560, 5220, 1215, 495),
                                [this] { nextQuestion(); }));
    fitCaption(*b.commandButton("cmdEnd", QStringLiteral("&End"), at.at(10560, 6240, 1215, 495), [this] { end(); }));

    // Each firing of Timer1 ticks the clock, and attach ties the clock to its label and to this
    // timer.
    timer1_ = b.timer("Timer1", 0, true, [this] { clock_.tick(); });
    clock_.attach(*lblClock_, *timer1_);
    // The choice controls are gathered from the client area, then given this window's four answer
    // boxes, so each check and option is named after its own answer.
    choices_ = exam::findAnswerChoices(*b.client());
    choices_.answers = answers_;
    // Each choice says its answer, as in the exam; its tick says whether the answer is correct.
    for (int k = 0; k < 4; ++k) {
        const QString caption = QStringLiteral("Answer %1").arg(k + 1);
        ui::TextBox& answer = *answers_[static_cast<std::size_t>(k)];
        exam::nameAfterAnswer(*choices_.checks[static_cast<std::size_t>(k)], caption, answer);
        choices_.checks[static_cast<std::size_t>(k)]->setAccessibleDescription(QStringLiteral("Ticked when this answer is correct"));
        exam::nameAfterAnswer(*choices_.options[static_cast<std::size_t>(k)], caption, answer);
        choices_.options[static_cast<std::size_t>(k)]->setAccessibleDescription(QStringLiteral("Selected for the correct answer"));
    }
}

void BankReviewWindow::onLoad()
{
    // A first load takes the counter from 0 to 1, so the first question shows as number 1.
    clock_.start();
    ++counter_;
    showCounter();
}

void BankReviewWindow::openBoundViews()
{
    try {
        rav_->refresh();
    } catch (const store::StoreError& error) {
        // Without its key the review cannot open: the candidate is told, and the main window
        // stays where it is. The next Review choice tries again from the start.
        ui::reportStoreProblem(context_.services.messages, error);
        // Resetting to 0 means the increment in the next onLoad gives 1 again.
        counter_ = 0;
        unload();
        return;
    }
    // The first row's question type sets the answer mode before the answers are named and the
    // position is shown.
    exam::SetAnswerMode(text4_->text(), choices_);
    markCorrectAnswers();
    showCounter();
    question_->editor()->setFocus();
}

void BankReviewWindow::onUnload()
{
    // The binding is released before the view it was built on. The pointers are cleared so
    // showCounter finds nothing to update.
    binding_.reset();
    rav_.reset();
    choices_ = {};
    lblCount_ = nullptr;
    lblClock_ = nullptr;
    text4_ = nullptr;
    question_ = nullptr;
    exhibit_ = nullptr;
    answers_ = {};
    timer1_ = nullptr;
}

bool BankReviewWindow::hasRows() const
{
    // False before load, after unload, when the view did not open, or when it has no rows; the
    // move methods then leave the view and the counter alone.
    return rav_ && rav_->isOpen() && rav_->records().recordCount() > 0;
}

void BankReviewWindow::nextQuestion()
{
    // The counter follows the view. Past the last row the view hits eof and both step back, so
    // with 5 rows on question 5, Next leaves both at 5.
    if (hasRows()) {
        rav_->moveNext();
        ++counter_;
        if (rav_->records().eof()) {
            rav_->movePrevious();
            --counter_;
        }
    }
    showCounter();
    recordStep();
}

void BankReviewWindow::previousQuestion()
{
    // On question 1, Previous hits bof and the view and the counter both return to 1.
    if (hasRows()) {
        rav_->movePrevious();
        --counter_;
        if (rav_->records().bof()) {
            rav_->moveNext();
            ++counter_;
        }
    }
    showCounter();
    recordStep();
}

void BankReviewWindow::end()
{
    // The counter goes to 1 even without rows. The main window is shown before this one hides, so
    // a window is always on screen.
    if (hasRows())
        rav_->moveFirst();
    counter_ = 1;
    showCounter();
    recordStep();
    context_.windows.show(ui::kMainWindow);
    hide();
}

void BankReviewWindow::openExhibit()
{
    if (rav_)
        exam::OpenExhibit(context_, *this, *rav_);
}

void BankReviewWindow::recordStep()
{
    // recordStep also runs after End and after moves on a window that may not be loaded; without a
    // load there are no controls to update.
    if (!isLoaded())
        return;
    exam::SetAnswerMode(text4_->text(), choices_);
    // An empty diagram1 hides the exhibit control and a path shows it; the value is kept in
    // run.exhibitPath either way.
    context_.run.exhibitPath = rav_ ? rav_->fieldOrNull("diagram1").toText() : std::string();
    exhibit_->setVisible(!context_.run.exhibitPath.empty());
    markCorrectAnswers();
    // After a move the question is read, with where it stands in the bank.
    question_->editor()->setFocus(Qt::OtherFocusReason);
}

void BankReviewWindow::showCounter()
{
    // The number shown is counter_, not the view's position; the total passed with it is 0 when
    // there are no rows.
    if (lblCount_)
        lblCount_->setText(QString::number(counter_));
    if (question_)
        exam::showQuestionPosition(*question_, counter_, hasRows() ? static_cast<int>(rav_->records().recordCount()) : 0,
                                   false);
}

// With check 2 ticked, the second answer box is named "Answer 2, correct"; an unticked or absent
// check leaves "Answer 2".
void BankReviewWindow::markCorrectAnswers()
{
    // The choice controls take no focus; the answer boxes tell a screen reader which are correct.
    for (int k = 0; k < 4; ++k) {
        QCheckBox* check = choices_.checks[static_cast<std::size_t>(k)];
        const bool correct = check && check->isChecked();
        ui::setAccessibleName(*answers_[static_cast<std::size_t>(k)],
            QStringLiteral("Answer %1%2").arg(k + 1).arg(correct ? QStringLiteral(", correct") : QString()));
    }
}

} // namespace norvane::review
