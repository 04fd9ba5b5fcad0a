/*
 * Builds one of the four information windows from a row of kScreens, picked by the screen number 1
 * to 4 given at construction. The constructor checks the number at once through layoutOf, and
 * formLook and createControls look up the same row again. The text comes from informationText, and
 * Return hides this window and shows the main one. Each hyperlink's cannotOpen signal goes through
 * runHandler to linkFailed, which shows the wording of helpLinkProblem.
 */
#include "shell/InformationScreen.h"

#include "app/AppContext.h"
#include "shell/HelpPages.h"
#include "shell/InformationTexts.h"
#include "ui/AccessibleName.h"
#include "ui/FormBuilder.h"
#include "ui/Hyperlink.h"
#include "ui/WindowNames.h"

#include <QPushButton>

#include <stdexcept>

namespace norvane::shell {

namespace {

// Button and link sizes in twips, the unit of the table's rects. They are the same on every
// screen; only the positions vary from row to row.
constexpr int kReturnWidth = 2415;
constexpr int kReturnHeight = 375;
constexpr int kLinkWidth = 2175;
constexpr int kLinkHeight = 375;

struct Point {
    int left;
    int top;
};

// One row describes one screen; row screen-1 belongs to screen number screen.
struct ScreenLayout {
    const char* caption;
    const char* textBox;          // Text1, or Text2 on the Ordering screen
    ui::TextBoxKind kind;
    // True only for Navigation and Certification, so the Read Me and Ordering boxes accept typing.
    bool locked;
    double textPoints;            // the text box's font size
    ui::TwipRect text;
    const char* returnCaption;
    Point returnAt;
    const char* helpLink;         // HyperLink1, or HyperLink3 on the Ordering screen
    Point helpAt;
    HelpPage helpPage;
};

// Row order must follow the numbering of informationText and ui::informationWindow: row 0 is
// screen 1 and row 3 is screen 4.
const ScreenLayout kScreens[] = {
    {"Navigation", "Text1", ui::TextBoxKind::MultiLineScrolling, true, 9.75, {240, 240, 7695, 6375}, "&Return",
     {5520, 7080}, "HyperLink1", {240, 7080}, HelpPage::Navigation},
    {"Certification..", "Text1", ui::TextBoxKind::MultiLineScrolling, true, 9.75, {240, 240, 7575, 7095}, "&Return",
     {5400, 7680}, "HyperLink1", {240, 7920}, HelpPage::Certification},
    {"Read Me", "Text1", ui::TextBoxKind::MultiLineScrolling, false, 8.25, {360, 480, 7455, 5295}, "Return",
     {5400, 6120}, "HyperLink1", {600, 6120}, HelpPage::ReadMe},
    {"Ordering", "Text2", ui::TextBoxKind::MultiLine, false, 8.25, {240, 480, 7815, 2895}, "Return", {5640, 4080},
     "HyperLink3", {240, 4080}, HelpPage::Contents},
};

// The Ordering screen's link to the ordering page, which shows its own address.
constexpr ui::TwipRect kOrderingLinkAt{1680, 3600, 6375, 375};

// Throws out_of_range for any number outside 1 to 4, such as 0 or 5, before the four-row table is
// indexed.
const ScreenLayout& layoutOf(int screen)
{
    if (screen < 1 || screen > 4)
        throw std::out_of_range("no information screen " + std::to_string(screen));
    return kScreens[screen - 1];
}

} // namespace

InformationScreen::InformationScreen(app::AppContext& context, int screen)
    : ui::Window(context.windows, ui::informationWindow(screen)), context_(context), screen_(screen)
{
    // Called only for its check, so a bad screen number fails in the constructor instead of later,
    // when the window is first built or shown.
    layoutOf(screen);
}

ui::FormLook InformationScreen::formLook() const
{
    return ui::FormLook{
        .caption = layoutOf(screen_).caption,
        .style = ui::WindowStyle::Maximised,
        .clientWidthTwips = 8400,
        .clientHeightTwips = 8640,
    };
}

void InformationScreen::createControls(ui::FormBuilder& b)
{
    const ScreenLayout& layout = layoutOf(screen_);

    ui::TextBox* text = b.textBox(layout.textBox, layout.kind, layout.text);
    ui::setFont(*text, {.family = "MS Sans Serif", .points = layout.textPoints});
    text->setBackColour(ui::colours::kMenu.toQColor());
    text->setText(QString::fromStdString(informationText(screen_)));
    text->setLocked(layout.locked);
    ui::setAccessibleName(*text, QString::fromLatin1(layout.caption) + QStringLiteral(" text"));

    QPushButton* back = b.commandButton("Command1", QString::fromLatin1(layout.returnCaption),
                                        {layout.returnAt.left, layout.returnAt.top, kReturnWidth, kReturnHeight},
                                        [this] { returnToMain(); }, ui::ButtonRole::Cancel);
    ui::setFont(*back, {.family = "MS Sans Serif", .points = 12, .bold = true});

    // The address is copied into a std::string that the queued handler owns, so the handler does
    // not depend on the signal's QString.
    const auto wire = [this](ui::Hyperlink* link) {
        QObject::connect(link, &ui::Hyperlink::cannotOpen, link, [this](const QString& address) {
            runHandler([this, a = address.toStdString()] { linkFailed(a); });
        });
    };
    // Only the Ordering screen gets this extra link, and its caption is its own address.
    if (screen_ == 4) {
        const std::string ordering = helpAddress(context_.workDir, HelpPage::Ordering);
        wire(b.hyperlink("HyperLink2", QString::fromStdString(ordering), ordering, kOrderingLinkAt,
                         context_.services.browser));
    }
    // Every screen gets this link, Ordering included. On Ordering its row points it at the
    // contents page, because the ordering page already has its own link.
    wire(b.hyperlink(layout.helpLink, QStringLiteral("Click Here for Web help"),
                     helpAddress(context_.workDir, layout.helpPage),
                     {layout.helpAt.left, layout.helpAt.top, kLinkWidth, kLinkHeight}, context_.services.browser));

    // The candidate starts reading at the top of the text.
    text->editor()->setFocus();
}

// Only hides the window, so its scroll position and any typed text remain when it is shown again.
void InformationScreen::returnToMain()
{
    hide();
    context_.windows.show(ui::kMainWindow);
}

void InformationScreen::linkFailed(const std::string& address)
{
    // hasOpener becomes openerInstalled, which picks between the missing-opener wording and the
    // plain browser-failure wording.
    context_.services.messages.show(helpLinkProblem(address, context_.services.browser.hasOpener()),
                                    ui::MessageButtons::Ok, ui::MessageIcon::None);
}

} // namespace norvane::shell
