/*
 * Builds the About box's controls on each load and fills in its caption, title and version in
 * onLoad. The description comes from the edition profile held in the context. System Info passes
 * the context's registry, program starter and message service to StartSysInfo, which shows any
 * failure itself.
 */
#include "shell/frmAbout.h"

#include "app/AppContext.h"
#include "shell/Logo.h"
#include "shell/SystemInfo.h"
#include "ui/FormBuilder.h"
#include "ui/WindowNames.h"

#include <QLabel>
#include <QPushButton>

namespace norvane::shell {

frmAbout::frmAbout(app::AppContext& context) : ui::Window(context.windows, ui::kAboutBox), context_(context) {}

ui::FormLook frmAbout::formLook() const
{
    return ui::FormLook{
        .caption = "About",
        .style = ui::WindowStyle::FixedDialog,
        .clientWidthTwips = 5730,
        .clientHeightTwips = 3780,
    };
}

void frmAbout::createControls(ui::FormBuilder& b)
{
    ui::PictureBox* picture = b.pictureBox("Picture1", {120, 120, 975, 975}, ui::PictureFit::Stretch, false);
    // The logo is drawn at twice the pixel width of the 975-twip box and then stretched to fit it.
    picture->setPicture(drawLogo(b.scale().pixels(975) * 2));
    picture->setAccessibleName(QStringLiteral("Norvane icon"));

    lblTitle_ = b.label("lblTitle", QString(), {1440, 120, 4245, 225});
    lblVersion_ = b.label("lblVersion", QString(), {1440, 360, 3645, 225});
    b.label("lblDescription", QString::fromStdString(context_.profile.aboutDescription), {1440, 1440, 3885, 810});

    // The etched separator: a grey line with a white one just below it.
    b.line({"Line1", 1}, 90, 2445, 5654, 2445, ui::colours::kGreyLine.toQColor(), 1);
    // The white line sits 15 twips right of and 15 twips below the grey one (90 to 105, 2445 to
    // 2460) and is drawn 2 wide.
    b.line({"Line1", 0}, 105, 2460, 5654, 2460, ui::colours::kWhite.toQColor(), 2);

    b.label("lblDisclaimer", QString::fromLatin1(kAboutDisclaimer), {240, 2640, 3870, 1065});

    b.commandButton("cmdOK", QStringLiteral("OK"), {4245, 2625, 1260, 345}, [this] { ok(); },
                    ui::ButtonRole::DefaultAndCancel);
    b.commandButton("cmdSysInfo", QStringLiteral("&System Info..."), {4260, 3075, 1245, 345},
                    [this] { systemInfo(); });
}

void frmAbout::onLoad()
{
    // This replaces the plain "About" caption from formLook with "About " followed by the program
    // title.
    setCaption(std::string("About ") + app::kApplicationTitle);
    lblVersion_->setText(QString::fromStdString(app::versionLine()));
    lblTitle_->setText(QString::fromLatin1(app::kApplicationTitle));
}

void frmAbout::onUnload()
{
    // These are cleared because the labels go with the unloaded controls; createControls sets them
    // again on the next load.
    lblTitle_ = nullptr;
    lblVersion_ = nullptr;
}

void frmAbout::ok()
{
    unload();
}

void frmAbout::systemInfo()
{
    StartSysInfo(context_.services.registry, context_.services.programs, context_.services.messages);
}

} // namespace norvane::shell
