#include "shell/Dialog.h"

#include "app/AppContext.h"
#include "study/timing/CandidateTiming.h"
#include "ui/FormBuilder.h"
#include "ui/WindowNames.h"

#include <QLabel>

namespace norvane::shell {

Dialog::Dialog(app::AppContext& context) : ui::Window(context.windows, ui::kNotice), context_(context) {}

ui::FormLook Dialog::formLook() const
{
    return ui::FormLook{
        .caption = "Please Note...",
        .style = ui::WindowStyle::FixedDialog,
        .clientWidthTwips = 5400,
        .clientHeightTwips = 2160,
        .backColour = ui::colours::kLightGrey,
    };
}

void Dialog::createControls(ui::FormBuilder& b)
{
    QLabel* notice = b.label("Label1", QString::fromStdString(context_.profile.noticeText), {360, 300, 4680, 855});
    ui::setFont(*notice, {.family = "MS Sans Serif", .points = 9.75, .bold = true});
    b.commandButton("OKButton", QStringLiteral("OK"), {1200, 1470, 1215, 375}, [this] { ok(); });
    b.commandButton("CancelButton", QStringLiteral("Cancel"), {2985, 1470, 1215, 375}, [this] { cancel(); });
    // Under the notice, above the buttons; created last so the buttons' Tab order stays.
    timingLine_ = b.label("lblTiming", QString(), {360, 1170, 4680, 255});
    timingLine_->setVisible(false);
}

void Dialog::onShown()
{
    // Read at every showing: the candidate may have changed the timing since the last launch.
    const std::string line = study::timing::timingLine(context_.profile.timeLimitMinutes,
                                                       study::timing::loadTimingSettings(context_));
    timingLine_->setText(QString::fromStdString(line));
    timingLine_->setVisible(!line.empty());
}

void Dialog::ok()
{
    // Only an exam of this edition starts: after a Review choice the code names a review.
    if (!context_.profile.hasBank(context_.run.examCode))
        return;
    // Without an exam window in this program the flow stays where it is, rather than hiding
    // every window and leaving nothing on screen.
    if (!context_.windows.canShow(ui::kExamWindow))
        return;
    context_.windows.show(ui::kExamWindow);
    context_.windows.hide(ui::kTestInformation);
    context_.windows.hide(ui::kMainWindow);
    hide();
}

void Dialog::cancel()
{
    hide();
    context_.windows.show(ui::kMainWindow);
}

} // namespace norvane::shell
