/*
 * Builds and drives the review of one bank's wrongly answered questions. createControls lays out
 * the question, four answer rows, the explanation and the category, binding each one to a
 * read-only BoundView. openBoundViews then points that view at the bank's wrong-answers source and
 * puts it on its first row. Each answer row has two display-only check boxes: the key's flag on
 * the left, bound through the bank's key table, and the candidate's recorded flag on the right,
 * bound through the working table. After every move the exhibit control's visibility and the
 * question box's spoken position are refreshed from the current row.
 */
#include "results/WrongAnswers.h"

#include "app/AppContext.h"
#include "exam/AnswerPlaces.h"
#include "exam/OpenExhibit.h"
#include "exam/SpokenQuestion.h"
#include "review/ExhibitPicture.h"
#include "store/BoundView.h"
#include "store/Catalogue.h"
#include "store/Schema.h"
#include "store/StoreError.h"
#include "ui/AccessibleName.h"
#include "ui/Binding.h"
#include "ui/FormBuilder.h"
#include "ui/PrintWindow.h"
#include "ui/StoreProblem.h"
#include "ui/WindowNames.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace norvane::results {

namespace {
constexpr ui::Rgb kHeading{64, 0, 0};
constexpr ui::Rgb kCorrectGreen{0, 128, 0};
constexpr ui::Rgb kYourRed{255, 0, 0};
const ui::FontLook kBoxFont{.family = "MS Sans Serif", .points = 9.75};
const ui::FontLook kLargeFont{.family = "MS Sans Serif", .points = 12};

// Where the rows of the window sit: bank 1's window, and the windows of banks 2 and 3.
struct Placement {
    // Twip tops of the four answer boxes; each row's two check boxes sit 120 twips higher.
    std::array<int, 4> answerTops;
    // Left edge shared by the four command buttons.
    int buttonLeft;
    const char* yourChoiceCaption;
    // Control names of the right-hand recorded-choice check boxes, one per answer row in row
    // order.
    std::array<const char*, 4> recordedNames;
};

// Banks 2 and 3 share their tops and button column and differ only in the names given to the
// recorded check boxes. Any other bank number, including 1, gets the default: rows 960, 960 then
// 840 twips apart instead of 840 throughout, and the plural caption.
Placement placementFor(int bank)
{
    switch (bank) {
    case 2:
        return {{2280, 3120, 3960, 4800}, 9840, "Your Choice", {"ChkYourChoice1", "Check3", "Check2", "Check1"}};
    case 3:
        return {{2280, 3120, 3960, 4800}, 9840, "Your Choice", {"ChkYourChoice1", "Check1", "Check2", "Check3"}};
    default:
        return {{2280, 3240, 4200, 5040},
                9720,
                "Your Choice(s):",
                {"ChkYourChoice1", "ChkYourChoice2", "ChkYourChoice3", "ChkYourChoice4"}};
    }
}

// Control names of the left-hand key check boxes, one per answer row, used as given.
constexpr std::array<const char*, 4> kKeyNames{"Chk1", "chk2", "ch3", "Ch4"};

// Swallows the clicks and keys meant for a control that only shows.
class RefuseInput : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true stops mouse presses, releases, double-clicks and key presses and releases.
    // Every other event, paint included, goes through the base filter, so the box still draws its
    // bound state.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

// A check box that only shows: no click, no key reaches it.
void showOnly(ui::CheckBox& box)
{
    // The filter is parented to the box, so Qt deletes it with the box. NoFocus keeps Tab from
    // landing on a control that cannot act.
    box.installEventFilter(new RefuseInput(&box));
    box.setFocusPolicy(Qt::NoFocus);
}

// The question, answers and explanation are all built here, so they share the locked state, the
// font, the white background and a spoken name.
ui::TextBox* lockedBox(ui::FormBuilder& b, const char* name, const ui::TwipRect& at, const QString& accessible)
{
    ui::TextBox* box = b.textBox(name, ui::TextBoxKind::MultiLineScrolling, at);
    box->setLocked(true);
    ui::setFont(*box, kBoxFont);
    box->setBackColour(ui::colours::kWhite.toQColor());
    ui::setAccessibleName(*box, accessible);
    return box;
}
} // namespace

// The window is registered under a name derived from the bank, so each bank's review is a separate
// window.
WrongAnswers::WrongAnswers(app::AppContext& context, int bank)
    : ui::Window(context.windows, ui::wrongAnswersWindow(bank)), context_(context), bank_(bank)
{
}

WrongAnswers::~WrongAnswers() = default;

ui::FormLook WrongAnswers::formLook() const
{
    const app::EditionProfile& profile = context_.profile;
    return ui::FormLook{
        // The single-bank caption stays; the three-bank one is set when the window loads.
        .caption = profile.isSingleBank() ? profile.wrongAnswersCaptions[0] : "Correct Answers",
        .style = ui::WindowStyle::Maximised,
        .clientWidthTwips = 11600,
        .clientHeightTwips = 8500,
        .backColour = ui::colours::kLightGrey,
    };
}

void WrongAnswers::createControls(ui::FormBuilder& b)
{
    // The layout is chosen once per build from the bank; the single-bank flag then decides what
    // the exhibit control looks like.
    const Placement place = placementFor(bank_);
    const bool singleBank = context_.profile.isSingleBank();

    QLabel* heading = b.label("lblAnsEspl", QStringLiteral("Correct Answers With Explanations"), {240, 120, 6735, 495});
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ui::setFont(*heading, {.family = "MS Sans Serif", .points = 12, .bold = true});
    ui::setForeColour(*heading, kHeading.toQColor());

    ui::TextBox* question = lockedBox(b, "Text1", {240, 600, 8415, 1335}, QStringLiteral("Question"));
    question_ = question;

    if (singleBank) {
        // A picture of the word Exhibit, hidden until a question with an exhibit comes up.
        QPushButton* picture = b.commandButton("Picture1", QString(), {8760, 600, 1335, 735}, [this] { openExhibit(); });
        picture->setFlat(true);
        picture->setIcon(review::drawExhibitPicture(b.scale().size(1335, 735)));
        picture->setIconSize(b.scale().size(1335, 735));
        picture->hide();
        picture1_ = picture;
    } else {
        // Multi-bank editions get a text button that is not hidden here; its visibility is first
        // set from the row in openBoundViews.
        QPushButton* button = b.commandButton("Picture1", QStringLiteral("E x h i b i t"), {8760, 600, 1335, 735},
                                              [this] { openExhibit(); });
        ui::setFont(*button, kLargeFont);
        picture1_ = button;
    }
    ui::setAccessibleName(*picture1_, QStringLiteral("Exhibit"));

    QLabel* correct = b.label("LblCorrect", QStringLiteral("Correct Choice(s):"), {0, 1920, 1335, 255});
    ui::setForeColour(*correct, kCorrectGreen.toQColor());
    QLabel* yours = b.label("LblYourChoice", QString::fromLatin1(place.yourChoiceCaption), {8400, 1920, 1335, 255});
    ui::setForeColour(*yours, kYourRed.toQColor());
    ui::fitOneLine(*correct);
    ui::fitOneLine(*yours);

    // The view is created here because the binding is built on it and every control is bound
    // during this build; its record source is only set in openBoundViews.
    rav_ = std::make_unique<store::BoundView>(context_.workDir, context_.profile.storeFileName,
                                              store::BoundView::Mode::ReadOnly);
    binding_ = std::make_unique<ui::Binding>(*rav_);
    binding_->bind(*question, "question");

    // Table prefixes tell the two check boxes of a row apart: the left one reads the key's flag
    // and the right one the candidate's recorded flag. The answer texts are bound unqualified to
    // the view's own row.
    const std::string key = store::keyTableName(bank_);
    const std::string working = store::workingTableName(bank_);
    for (int k = 0; k < 4; ++k) {
        const int answerTop = place.answerTops[static_cast<size_t>(k)];
        // For k = 2 the flag is correctanswer3, bound as <key table>.correctanswer3 on the left
        // and <working table>.correctanswer3 on the right.
        const std::string flag = "correctanswer" + std::to_string(k + 1);
        const QString n = QString::number(k + 1);

        // The check box's top is 120 twips above its answer: in bank 1's first row the box is at
        // 2160 against the answer's 2280.
        ui::CheckBox* keyFlag = b.checkBox(kKeyNames[static_cast<size_t>(k)], QString(), {240, answerTop - 120, 375, 495});
        showOnly(*keyFlag);
        binding_->bind(*keyFlag, key + "." + flag);

        // Answer boxes are named Text2 to Text5, after Text1 for the question.
        ui::TextBox* answer = lockedBox(b, ("Text" + std::to_string(k + 2)).c_str(), {600, answerTop, 8055, 615},
                                        QStringLiteral("Answer ") + n);
        binding_->bind(*answer, "answer" + std::to_string(k + 1));

        ui::CheckBox* recorded =
            b.checkBox(place.recordedNames[static_cast<size_t>(k)], QString(), {8760, answerTop - 120, 375, 495});
        showOnly(*recorded);
        // Each flag says the answer it stands beside: "Correct choice 1: ip addr show".
        exam::nameAfterAnswer(*keyFlag, QStringLiteral("Correct choice ") + n, *answer);
        exam::nameAfterAnswer(*recorded, QStringLiteral("Your choice ") + n, *answer);
        binding_->bind(*recorded, working + "." + flag);
        exam::keepEmptyPlaceBlank(*answer, {keyFlag, recorded});
    }

    b.label("Label2", QStringLiteral("Explanation:"), {600, 5640, 1215, 255});
    ui::TextBox* explanation = lockedBox(b, "Text6", {600, 5880, 8055, 2055}, QStringLiteral("Explanation"));
    binding_->bind(*explanation, "explanation");

    b.label("Label3", QStringLiteral("Category:"), {615, 8025, 840, 270});
    // This box does not go through lockedBox, so it keeps the builder's default font and
    // background.
    ui::TextBox* category = b.textBox("Text7", ui::TextBoxKind::SingleLine, {1410, 7995, 5865, 285});
    category->setLocked(true); // shows the category; takes no typing
    ui::setAccessibleName(*category, QStringLiteral("Category"));
    binding_->bind(*category, "cat_desc");

    // All four buttons share one left edge and step down 720 twips: 4920, 5640, 6360, 7080.
    const int left = place.buttonLeft;
    b.commandButton("cmdPrevQ", QStringLiteral("&Previous Question"), {left, 4920, 1575, 495},
                    [this] { previousQuestion(); });
    b.commandButton("cmdNextQ", QStringLiteral("&Next Question"), {left, 5640, 1575, 495}, [this] { nextQuestion(); });
    b.commandButton("cmdPrintQ", QStringLiteral("&Print Question"), {left, 6360, 1575, 495},
                    [this] { printQuestion(); });
    b.commandButton("cmdScoreRep", QStringLiteral("&Score Report"), {left, 7080, 1575, 495}, [this] { scoreReport(); });
}

void WrongAnswers::onLoad()
{
    // Records this bank in the shared run state as the one under wrong-answer review.
    context_.run.wrongReviewCode = bank_;
    if (!context_.profile.isSingleBank())
        setCaption(context_.profile.wrongAnswersCaptions[static_cast<size_t>(bank_ - 1)]);
}

void WrongAnswers::openBoundViews()
{
    const std::string wrong = store::catalogue::wrongAnswers(context_.profile.catalogueStyle, bank_);
    // In practice runs, or when the edition scores only drawn questions, the source is narrowed to
    // the bank's drawn questions; otherwise the whole wrong-answers source is used.
    rav_->setRecordSource(context_.practice || context_.profile.scoreDrawnOnly ? store::catalogue::drawnOnly(wrong, bank_) : wrong);
    try {
        rav_->refresh();
        // Nothing answered wrongly: the review opens without a question, and says nothing.
        if (rav_->records().recordCount() > 0) {
            // The view ends on the first wrong answer; it moves to the last row before coming
            // back.
            rav_->moveLast();
            rav_->moveFirst();
        }
    } catch (const store::StoreError& failure) {
        // The review opens empty; the candidate learns why.
        ui::reportStoreProblem(context_.services.messages, failure);
    }
    // The first question shows its exhibit control as every later one does: a candidate must
    // not have to move away and back to see the picture, nor find a control that opens nothing.
    showExhibitControlForRow();
    // false: on opening, the position is put into the question's name but the focus is not moved.
    showPosition(false);
}

void WrongAnswers::showPosition(bool focus)
{
    // There is no question box before createControls or after onUnload, so there is nothing to
    // name.
    if (!question_)
        return;
    // position() is zero-based, so the third of five rows reads as 3 of 5. An empty or closed view
    // gives count 0 and the plain name Question.
    const bool rows = rav_ && rav_->hasCurrent();
    const int count = rows ? static_cast<int>(rav_->records().recordCount()) : 0;
    const int number = rows ? static_cast<int>(rav_->records().position()) + 1 : 0;
    ui::setAccessibleName(*question_, count > 0 ? exam::questionPosition(number, count) + QStringLiteral(" answered wrongly")
                                                : QStringLiteral("Question"));
    if (focus)
        question_->editor()->setFocus(Qt::OtherFocusReason);
}

void WrongAnswers::onCloseBox()
{
    // The close box goes back to the score sheet, as "&Score Report" does: leaving the review
    // must never leave the candidate without a window.
    scoreReport();
}

void WrongAnswers::onUnload()
{
    // The binding goes first because it was built on the view. Clearing the widget pointers makes
    // later calls such as showPosition and showExhibitControlForRow find nothing to touch.
    binding_.reset();
    rav_.reset();
    picture1_ = nullptr;
    question_ = nullptr;
}

std::string WrongAnswers::currentDiagram() const
{
    // Returns an empty string when there is no view; otherwise the current row's diagram1 field as
    // text, read through fieldOrNull.
    return rav_ ? rav_->fieldOrNull("diagram1").toText() : std::string();
}

void WrongAnswers::showExhibitControlForRow()
{
    // An empty diagram hides the control and any path shows it; either way the value is left in
    // run.exhibitPath.
    context_.run.exhibitPath = currentDiagram();
    if (picture1_)
        picture1_->setVisible(!context_.run.exhibitPath.empty());
}

void WrongAnswers::nextQuestion()
{
    if (!rav_ || !rav_->hasCurrent())
        return; // an empty review has nowhere to go
    // Stepping past the last row lands on eof, and moving back to the last row keeps a real
    // question on screen. Next on the final question therefore stays where it is.
    rav_->moveNext();
    if (rav_->records().eof())
        rav_->moveLast();
    showExhibitControlForRow();
    showPosition(true);
}

void WrongAnswers::previousQuestion()
{
    if (!rav_ || !rav_->hasCurrent())
        return;
    // On the first row Previous hits bof and returns to that first row.
    rav_->movePrevious();
    if (rav_->records().bof())
        rav_->moveFirst();
    showExhibitControlForRow();
    showPosition(true);
}

void WrongAnswers::openExhibit()
{
    // Without a view, before load or after unload, the click does nothing.
    if (rav_)
        exam::OpenExhibit(context_, *this, *rav_);
}

void WrongAnswers::printQuestion()
{
    // Prints the window's client area under a fixed title, through the shared printer and message
    // services.
    ui::printWindow(context_.services.printer, context_.services.messages, *form().client(),
                    "Norvane wrong answers");
}

void WrongAnswers::scoreReport()
{
    // The window hides before any release, and the score sheet is shown last. Multi-bank windows
    // are only hidden, never released here.
    app::AppContext& context = context_; // the single-bank review releases itself
    hide();
    if (context.profile.isSingleBank())
        context.windows.release(name());
    context.windows.show(ui::kScoreSheet);
}

} // namespace norvane::results
