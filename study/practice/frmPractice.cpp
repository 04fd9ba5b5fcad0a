/*
 * Runs the Practice dialog. Choosing a bank reads its input and builds a PracticeRule whose offer
 * fills the group counts. Ticking a group or changing the number replans the set, its note and its
 * summary. Start hands the IDs and a time limit to the exam window through the application
 * context. The rule refers into input_, so the two are made and dropped together, rule first.
 */
#include "study/practice/frmPractice.h"

#include "app/AppContext.h"
#include "history/HistoryFile.h"
#include "history/HistoryMessages.h"
#include "store/StoreError.h"
#include "study/practice/PracticeData.h"
#include "study/practice/PracticeTiming.h"
#include "ui/AccessibleName.h"
#include "ui/FormBuilder.h"
#include "ui/StoreProblem.h"
#include "ui/WindowNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <ctime>
#include <limits>

namespace norvane::study::practice {

namespace {
// The captions carry & access keys, which are stripped wherever the text is read out as a
// description.
constexpr const char* kGroupCaptions[kGroupCount] = {
    "Answered &wrongly last time",
    "&Marked for review in my last exam",
    "&Due for another look",
    "&Unseen questions from weak categories",
};
constexpr const char* kGroupNames[kGroupCount] = {"Wrong", "Marked", "Due", "Weak"};
// The dialog lists the groups in the order the set is filled from them.
constexpr const char* kNoHistory =
    "A practice set is made from your finished exams: finish an exam on this bank first, then come back.";
} // namespace

frmPractice::frmPractice(app::AppContext& context)
    : ui::Window(context.windows, ui::kPractice), context_(context),
      nowUtc_([] { return static_cast<std::int64_t>(std::time(nullptr)); })
{
}

frmPractice::~frmPractice() = default;

ui::FormLook frmPractice::formLook() const
{
    return ui::FormLook{
        .caption = "Practice",
        .style = ui::WindowStyle::FixedDialog,
        .clientWidthTwips = 7440,
        .clientHeightTwips = 5040,
        .backColour = ui::colours::kLightGrey,
    };
}

void frmPractice::createControls(ui::FormBuilder& b)
{
    QWidget* client = b.client();
    QLabel* lblBank = b.label("lblBank", QStringLiteral("&Bank:"), {240, 260, 1200, 300});
    cboBank_ = new QComboBox(client);
    cboBank_->setObjectName(QStringLiteral("cboBank"));
    cboBank_->setGeometry(b.scale().rect({1500, 200, 5700, 380}));
    for (int bank = 1; bank <= context_.profile.bankCount; ++bank)
        cboBank_->addItem(QStringLiteral("Exam #%1").arg(bank));
    lblBank->setBuddy(cboBank_);
    ui::setAccessibleName(*cboBank_, QStringLiteral("Bank"));
    cboBank_->show();
    // Combo rows are 0-based and banks 1-based: row 0 is Exam #1.
    connectHandler(cboBank_.data(), &QComboBox::activated, [this] { chooseBank(cboBank_->currentIndex() + 1); });

    for (std::size_t g = 0; g < kGroupCount; ++g) {
        const int top = 780 + static_cast<int>(g) * 420;
        checks_[g] = b.checkBox(std::string("chk") + kGroupNames[g], QString::fromLatin1(kGroupCaptions[g]),
                                {240, top, 5700, 360});
        // The count beside each box is a value label: its text, the number, is what the bus reads.
        counts_[g] = b.label(std::string("lblCount") + kGroupNames[g], QStringLiteral("0"), {6060, top, 1140, 360});
        counts_[g]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        counts_[g]->setAccessibleDescription(QString::fromLatin1(kGroupCaptions[g]).remove(QLatin1Char('&')));
        b.onClick(checks_[g], [this] { replan(); });
    }

    QLabel* lblCount = b.label("lblQuestions", QStringLiteral("&Number of questions:"), {240, 2520, 2700, 300});
    spnCount_ = new QSpinBox(client);
    spnCount_->setObjectName(QStringLiteral("spnQuestions"));
    spnCount_->setGeometry(b.scale().rect({3000, 2470, 1200, 380}));
    // The lower bound wins when the edition has fewer questions: 80 per exam gives 5 to 80, and 3
    // gives 5 to 5.
    spnCount_->setRange(kLeastQuestions, std::max(kLeastQuestions, context_.profile.questionsPerExam));
    spnCount_->setValue(context_.profile.questionsPerExam);
    lblCount->setBuddy(spnCount_);
    ui::setAccessibleName(*spnCount_, QStringLiteral("Number of questions"));
    spnCount_->show();
    connectHandler(spnCount_.data(), &QSpinBox::valueChanged, [this] { replan(); });

    lblNote_ = b.label("lblNote", QString(), {240, 3000, 6960, 660});
    lblNote_->setWordWrap(true);
    lblSummary_ = b.label("lblSummary", QString(), {240, 3720, 6960, 540});
    lblSummary_->setWordWrap(true);
    ui::setFont(*lblSummary_, {.family = "MS Sans Serif", .points = 8.25, .bold = true});

    cmdStart_ = b.commandButton("cmdStart", QStringLiteral("&Start"), {4080, 4440, 1440, 420}, [this] { start(); },
                                ui::ButtonRole::Default);
    b.commandButton("cmdCancel", QStringLiteral("Cancel"), {5760, 4440, 1440, 420}, [this] { unload(); },
                    ui::ButtonRole::Cancel);
}

void frmPractice::onLoad()
{
    // Cleared on each load, so the first read failure of this opening is reported again.
    failureTold_ = false;
    // "Practice These..." opens on its bank with the questions answered wrongly alone.
    int bank = 1;
    // The preset is used once and then cleared. A bank the profile lacks falls back to bank 1,
    // still with only Wrong ticked.
    const bool preset = context_.practicePreset.has_value();
    if (preset && context_.profile.hasBank(context_.practicePreset->bank))
        bank = context_.practicePreset->bank;
    context_.practicePreset.reset();
    for (std::size_t g = 0; g < kGroupCount; ++g)
        checks_[g]->setChecked(!preset || g == static_cast<std::size_t>(Group::Wrong));
    // Setting the index from code emits no activated signal, so the bank is read by the explicit
    // call.
    cboBank_->setCurrentIndex(bank - 1);
    chooseBank(bank);
}

void frmPractice::onUnload()
{
    // The rule refers into *input_, so it goes first.
    rule_.reset();
    input_.reset();
}

std::uint64_t frmPractice::nextSeed()
{
    store::RandomSource& random = context_.drawRandom();
    // Each reading of a bank takes its own seed from the shared draw source after reseed().
    random.reseed();
    return static_cast<std::uint64_t>(random.nextBetween(0, std::numeric_limits<std::int64_t>::max()));
}

void frmPractice::chooseBank(int bank)
{
    bank_ = bank;
    readBank();
    replan();
}

// Everything from the last bank is dropped first, so a failed read leaves no rule, zeroed counts,
// and Start disabled by replan.
void frmPractice::readBank()
{
    rule_.reset();
    input_.reset();
    offer_ = {};
    readable_ = true;
    try {
        input_ = std::make_unique<PracticeInput>(readPracticeInput(context_, bank_));
    } catch (const history::HistoryError& failure) {
        readable_ = false;
        // failureTold_ limits the message box to the first failure; later banks only change the
        // note.
        if (!failureTold_)
            history::tellNotRead(context_.services.messages, failure);
        failureTold_ = true;
        lblNote_->setText(QStringLiteral("Practice is not available: the score history \"%1\" could not be read.")
                              .arg(QString::fromStdString(failure.file().string())));
        return;
    } catch (const store::StoreError& failure) {
        readable_ = false;
        if (!failureTold_)
            ui::reportStoreProblem(context_.services.messages, failure);
        failureTold_ = true;
        lblNote_->setText(QStringLiteral("Practice is not available: the questions could not be read."));
        return;
    }
    // Clock and seed are set before the rule is built: its constructor draws the tie values from
    // the seed, and due() reads nowUtc through its reference.
    input_->nowUtc = nowUtc_();
    input_->seed = nextSeed();
    rule_ = std::make_unique<PracticeRule>(*input_);
    offer_ = rule_->offer();
}

std::array<bool, kGroupCount> frmPractice::ticked() const
{
    std::array<bool, kGroupCount> on{};
    for (std::size_t g = 0; g < kGroupCount; ++g)
        on[g] = checks_[g] && checks_[g]->isChecked();
    return on;
}

void frmPractice::replan()
{
    // Signals can fire while createControls is still building the form; until the Start button
    // exists there is nothing to update.
    if (!cmdStart_)
        return;
    set_ = {};
    // Without a readable input or any scored attempt, the boxes, the spin box and Start are
    // disabled.
    const bool usable = readable_ && offer_.hasHistory;
    for (std::size_t g = 0; g < kGroupCount; ++g) {
        checks_[g]->setEnabled(usable);
        counts_[g]->setText(QString::number(offer_.available[g]));
        checks_[g]->setAccessibleDescription(QStringLiteral("%1 questions").arg(offer_.available[g]));
    }
    spnCount_->setEnabled(usable);
    if (!usable) {
        // An unreadable input keeps the note that readBank wrote about the failure.
        if (readable_)
            lblNote_->setText(QString::fromLatin1(kNoHistory));
        lblSummary_->clear();
        cmdStart_->setEnabled(false);
        showWhenSaying();
        return;
    }
    set_ = rule_->choose(ticked(), spnCount_->value());
    // The note tells apart the case where nothing qualifies from the case where fewer questions
    // qualify than the spin box asks for.
    if (set_.ids.empty())
        lblNote_->setText(QStringLiteral("No question qualifies: tick another group, or take an exam."));
    else if (set_.shorter)
        lblNote_->setText(QStringLiteral("Only %1 questions qualify, so the set is shorter than %2.")
                              .arg(set_.ids.size())
                              .arg(spnCount_->value()));
    else
        lblNote_->clear();
    lblSummary_->setText(set_.ids.empty() ? QString()
                                          : QString::fromStdString(summaryLine(set_, offer_.weak, input_->passPercent)));
    cmdStart_->setEnabled(!set_.ids.empty());
    showWhenSaying();
}

void frmPractice::showWhenSaying()
{
    // An empty line is no control a screen reader should stop at.
    for (QLabel* label : {lblNote_.data(), lblSummary_.data()})
        label->setVisible(!label->text().isEmpty());
}

bool frmPractice::start()
{
    // Returns false, changing nothing, when there is no set or the exam window cannot be shown
    // now.
    if (set_.ids.empty() || !context_.windows.canShow(ui::kExamWindow))
        return false;
    const int bank = bank_;
    // The time limit scales with the set: 5 questions at 90 minutes for 80 get 6.
    app::PracticeRun run{bank, set_.ids, practiceMinutes(context_.profile, static_cast<int>(set_.ids.size()))};
    context_.run.examCode = bank;
    // The name is asked while this dialog is still open, before the run is handed over.
    context_.run.candidateName =
        context_.services.input.ask("Please Type your Name", "Type_Name", context_.profile.namePromptDefault);
    // The run is placed in the context before the exam window opens and is cleared on any failure
    // to open, so no run is left behind.
    context_.practice = std::move(run);
    // Unloading drops the rule and the input; the run already holds its own copy of the IDs.
    unload();
    try {
        context_.windows.show(ui::kExamWindow);
    } catch (...) {
        context_.practice.reset();
        throw;
    }
    // show() can return without the window loaded, so the main window is hidden only once the exam
    // is up.
    const ui::Window* exam = context_.windows.live(ui::kExamWindow);
    if (!exam || !exam->isLoaded()) {
        context_.practice.reset(); // the exam window said why it did not open
        return false;
    }
    context_.windows.hide(ui::kMainWindow);
    return true;
}

} // namespace norvane::study::practice
