/*
 * Builds the test-information screen: brand labels inside a clickable frame, six caption-and-box
 * rows bound to fields of the store's test-information table through a read-only BoundView, and
 * the "&Next >>" button. The view and its Binding are made in createControls and dropped in
 * onUnload. openBoundViews refreshes the view and reports a store failure without stopping the
 * launch. Keys typed in any control go through onKeyPreview, where isCharacterKey decides which of
 * them unload the screen.
 */
#include "shell/frmSplash.h"

#include "app/AppContext.h"
#include "shell/Logo.h"
#include "store/BoundView.h"
#include "store/Catalogue.h"
#include "store/StoreError.h"
#include "ui/AccessibleName.h"
#include "ui/Binding.h"
#include "ui/FormBuilder.h"
#include "ui/Frame.h"
#include "ui/StoreProblem.h"
#include "ui/WindowNames.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace norvane::shell {

namespace {
// These are two columns in twips: captions span 150 to 2280 and boxes span 2400 to 7650, which
// leaves 150 on each side of the 7800-wide form.
constexpr int kLabelLeft = 150;
constexpr int kLabelWidth = 2130;
constexpr int kBoxLeft = 2400;
constexpr int kBoxWidth = 5250;

// One bound row: the field in the test-information table, the kind of text box, and the top and
// height shared by the box and its caption.
struct InfoRow {
    const char* field;
    ui::TextBoxKind kind;
    int top;
    int height;
};
} // namespace

bool isCharacterKey(const QKeyEvent& event)
{
    // Meta is refused along with Ctrl and Alt, so a combination such as Alt+N is left to the
    // controls.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event.key()) {
    // Enter, Escape and Backspace give control characters as their text, which the printable test
    // below would refuse, so they are accepted by key here.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
    case Qt::Key_Space:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    const QString text = event.text();
    // Any other key counts when its text starts with a printable character: "a" or "7" does, while
    // an arrow or a function key, whose text is empty, does not.
    return !text.isEmpty() && text.at(0).isPrint();
}

frmSplash::frmSplash(app::AppContext& context) : ui::Window(context.windows, ui::kTestInformation), context_(context)
{
}

frmSplash::~frmSplash() = default;

ui::FormLook frmSplash::formLook() const
{
    return ui::FormLook{
        .caption = "",
        .style = ui::WindowStyle::FixedDialogNoTitle,
        .clientWidthTwips = 7800,
        .clientHeightTwips = 6840,
        .backColour = ui::colours::kLightGrey,
        .keyPreview = true,
    };
}

void frmSplash::createControls(ui::FormBuilder& b)
{
    ui::Frame* frame = b.frame("Frame1", QString(), {150, 60, 7500, 1530});
    // A click on the brand frame unloads the screen, just as a character key does.
    b.onClick(frame, [this] { unload(); });

    ui::PictureBox* logo = b.pictureBox("imgLogo", {240, 240, 1080, 1080}, ui::PictureFit::Stretch, false, frame);
    logo->setPicture(drawLogo(b.scale().pixels(1080) * 2));
    ui::setAccessibleName(*logo, QStringLiteral("Norvane logo"));

    QLabel* brand = b.label("lblCompanyProduct", QStringLiteral("Norvane"), {1560, 180, 5700, 630}, frame);
    ui::setFont(*brand, {.family = "MS Sans Serif", .points = 24, .bold = true});
    lblProductName_ = b.label("lblProductName", QString(), {1560, 810, 5700, 330}, frame);
    ui::setFont(*lblProductName_, {.family = "MS Sans Serif", .points = 12, .bold = true});
    lblVersion_ = b.label("lblVersion", QString(), {1560, 1170, 5700, 255}, frame);
    ui::setFont(*lblVersion_, {.family = "MS Sans Serif", .points = 9.75, .bold = true});

    // The view is opened read-only on the edition's store in the work folder and is refreshed only
    // in openBoundViews.
    data1_ = std::make_unique<store::BoundView>(context_.workDir, context_.profile.storeFileName,
                                                store::BoundView::Mode::ReadOnly);
    data1_->setRecordSource(store::catalogue::testInformationTable());
    binding_ = std::make_unique<ui::Binding>(*data1_);
    binding_->bind(*lblProductName_, "test_name");

    const std::string disclaimer = context_.profile.splashDisclaimerLabel;
    const QString captions[] = {
        QStringLiteral("Exam Name:"), QStringLiteral("Author Name"), QStringLiteral("Copy Right"),
        QStringLiteral("Test Description"), QString::fromStdString(disclaimer), QStringLiteral("Number Of Questions"),
    };
    const InfoRow rows[] = {
        {"test_name", ui::TextBoxKind::MultiLine, 1710, 495},
        {"author_name", ui::TextBoxKind::SingleLine, 2310, 315},
        {"copyright_date", ui::TextBoxKind::SingleLine, 2730, 315},
        {"test_description", ui::TextBoxKind::MultiLineScrolling, 3150, 1215},
        {"test_disclaimer", ui::TextBoxKind::MultiLineScrolling, 4470, 1215},
        {"number_of_questions", ui::TextBoxKind::MultiLine, 5790, 315},
    };
    // Captions and rows pair by index: i = 3 makes "Label4" and "Text4" for test_description, both
    // at top 3150 and 1215 high.
    for (int i = 0; i < 6; ++i) {
        const InfoRow& row = rows[i];
        const std::string n = std::to_string(i + 1);
        QLabel* caption = b.label("Label" + n, captions[i], {kLabelLeft, row.top, kLabelWidth, row.height});
        ui::setFont(*caption, {.family = "MS Sans Serif", .points = 8.25, .bold = true});
        ui::TextBox* box = b.textBox("Text" + n, row.kind, {kBoxLeft, row.top, kBoxWidth, row.height});
        ui::labelBy(*caption, *box);
        binding_->bind(*box, row.field);
    }

    command1_ = b.commandButton("Command1", QStringLiteral("&Next >>"), {6240, 6300, 1410, 375}, [this] { next(); });
}

void frmSplash::onLoad()
{
    lblVersion_->setText(QString::fromStdString(app::versionLine()));
    lblProductName_->setText(QString::fromLatin1(app::kApplicationTitle));
}

void frmSplash::openBoundViews()
{
    try {
        data1_->refresh();
    } catch (const store::StoreError& error) {
        // The screen stays empty and the launch goes on; the candidate learns why.
        ui::reportStoreProblem(context_.services.messages, error);
    }
}

void frmSplash::onUnload()
{
    // The binding is reset first because it was built on the view and must not outlive it; the
    // control pointers are then cleared along with the unloaded controls.
    binding_.reset();
    data1_.reset();
    lblVersion_ = nullptr;
    lblProductName_ = nullptr;
    command1_ = nullptr;
}

bool frmSplash::onKeyPreview(QKeyEvent& event, QWidget& target)
{
    // Every character key closes the screen, whichever control has the focus (Enter and Space on
    // "&Next >>" too); Alt+N still moves on, since key combinations are no characters.
    (void)target;
    if (!isCharacterKey(event))
        return false;
    unload();
    return true;
}

void frmSplash::next()
{
    // The notice is shown before this screen hides, and this screen stays loaded with its bound
    // view.
    context_.windows.show(ui::kNotice);
    hide();
}

} // namespace norvane::shell
