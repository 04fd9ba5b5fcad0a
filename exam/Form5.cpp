/*
 * Builds the show-answer window, which binds read-only controls to a snapshot view of the bank's
 * key. It shows the ID, the question, four answers each beside a disabled tick bound to
 * correctanswerN, and the explanation, with a count-up clock driven by Timer1. Creation makes the
 * view and its binding. onLoad starts the clock and sets the record source, openBoundViews
 * refreshes the view, and onUnload drops the binding before the view. Return shows the exam window
 * only while it is loaded; the order of unloading and releasing depends on the edition.
 */
#include "exam/Form5.h"

#include "app/AppContext.h"
#include "exam/AnswerPlaces.h"
#include "exam/ExamLayout.h"
#include "exam/QuestionControls.h"
#include "exam/SpokenQuestion.h"
#include "store/BoundView.h"
#include "store/Catalogue.h"
#include "store/Database.h"
#include "ui/AccessibleName.h"
#include "ui/Binding.h"
#include "ui/ClickEvents.h"
#include "ui/FormBuilder.h"
#include "ui/ResizeWatcher.h"
#include "ui/TextBox.h"
#include "ui/WindowNames.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace norvane::exam {

void showExamWindowIfRunning(app::AppContext& context)
{
    ui::Window* exam = context.windows.live(ui::kExamWindow);
    if (exam && exam->isLoaded())
        exam->show();
}

void checkAnswerKeyReadable(app::AppContext& context, int bank)
{
    // The list becomes ID, question, explanation, answer1, correctanswer1 … answer4,
    // correctanswer4, which are the same fields the window binds.
    std::string fields = "ID, question, explanation";
    for (int k = 1; k <= 4; ++k)
        fields += ", answer" + std::to_string(k) + ", correctanswer" + std::to_string(k);
    // The record set is not kept; the call is made for the store error it raises when a field or
    // the table cannot be read.
    store::Database::open(context.workDir, context.profile.storeFileName)
        .openRecordSet("SELECT " + fields + " FROM " + store::catalogue::reviewTable(bank) + " WHERE ID = 0",
                       store::RecordSetKind::Snapshot);
}

Form5::Form5(app::AppContext& context) : ui::Window(context.windows, ui::kShowAnswerWindow), context_(context) {}

Form5::~Form5() = default;

ui::FormLook Form5::formLook() const
{
    return ui::FormLook{
        .caption = context_.profile.showAnswerCaption,
        .style = ui::WindowStyle::Maximised,
        .clientWidthTwips = kExamDesignWidth,
        .clientHeightTwips = kExamDesignHeight,
    };
}

void Form5::createControls(ui::FormBuilder& b)
{
    // A snapshot: the key is shown, never written.
    data1_ = std::make_unique<store::BoundView>(context_.workDir, context_.profile.storeFileName,
                                                store::BoundView::Mode::ReadOnly);
    binding_ = std::make_unique<ui::Binding>(*data1_);

    b.label("lblID", QStringLiteral("ID"), {});
    ui::TextBox* id = b.textBox(ui::ControlName("text2", 1), ui::TextBoxKind::SingleLine, {});
    id->setEnabled(false);
    ui::setAccessibleName(*id, QStringLiteral("Question ID"));
    binding_->bind(*id, "ID");
    QLabel* hint = b.label("Label2", QStringLiteral("Click \"Return\" to close this Window and resume test."), {});
    ui::setFont(*hint, {.family = "MS Sans Serif", .points = 12});
    ui::setForeColour(*hint, QColor(255, 0, 0));
    QLabel* clock = clockLabel(b, QStringLiteral("Time spent on this answer"));

    readOnlyTextBox(b, *binding_, ui::ControlName("text2", 0), "question", QStringLiteral("Question"));

    // Each pass makes the tick for answer k+1 bound to correctanswerN, then its answer box bound
    // to answerN. The tick's accessible name follows that box's text.
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        QCheckBox* check = b.checkBox("Check" + n, QString(), {});
        // The key is for reading: the box shows the mark but takes no click or key.
        check->setEnabled(false);
        binding_->bind(*check, "correctanswer" + n);
        ui::TextBox* answer = readOnlyTextBox(b, *binding_, ui::ControlName("text2", k + 2), "answer" + n,
                                              QStringLiteral("Answer %1").arg(k + 1));
        // The box says its answer; its tick says whether that answer is correct.
        nameAfterAnswer(*check, QStringLiteral("Answer %1").arg(k + 1), *answer);
        check->setAccessibleDescription(QStringLiteral("Ticked when this answer is correct"));
        keepEmptyPlaceBlank(*answer, {check});
    }
    b.label("Label1", QStringLiteral("Explanation"), {});
    readOnlyTextBox(b, *binding_, "Text3", "explanation", QStringLiteral("Explanation"), false);

    QPushButton* back = b.commandButton("cmdEnd", QStringLiteral("&Return"), {}, [this] { returnToExam(); },
                                        ui::ButtonRole::Cancel);
    ui::setFont(*back, {.family = "MS Sans Serif", .points = 12, .bold = true});

    ui::Timer* timer1 = b.timer("Timer1", 0, true, [this] { clock_.tick(); });
    clock_.attach(*clock, *timer1);

    // The watcher lays the controls out again on each resize, but only while the window is loaded.
    // The direct call below does the first layout at creation.
    new ui::ResizeWatcher(*b.client(), [this] {
        if (isLoaded())
            layOutShowAnswerWindow(*form().client());
    });
    layOutShowAnswerWindow(*b.client());
}

void Form5::onLoad()
{
    clock_.start();
    // Single-bank editions always read bank 1. Otherwise ExamCode picks the bank, so ExamCode 2
    // reads shownAnswer(2).
    const int bank = context_.profile.isSingleBank() ? 1 : context_.run.examCode;
    data1_->setRecordSource(store::catalogue::shownAnswer(bank));
}

void Form5::openBoundViews()
{
    data1_->refresh();
}

void Form5::onUnload()
{
    // The binding goes first because it was made on the view and refers to it.
    binding_.reset();
    data1_.reset();
}

void Form5::returnToExam()
{
    if (context_.profile.isSingleBank()) {
        // The instance lives on, unloaded: the next look-up continues its clock.
        showExamWindowIfRunning(context_);
        unload();
        return;
    }
    // In three-bank editions this window unloads before the exam shows, and its instance is
    // released afterwards.
    unload();
    showExamWindowIfRunning(context_);
    context_.windows.release(ui::kShowAnswerWindow);
}

} // namespace norvane::exam
