/*
 * Lays out and runs the Timing dialog. createControls keeps the option buttons in arrays indexed
 * by LimitChoice and ClockMode, so chosen() turns a checked index straight into the enum and
 * showSettings turns the enum back into a button. onLoad fills the controls from the saved
 * settings. Choosing a limit option or changing the factor calls showLimit, which reads the
 * controls back through chosen() and updates the limit line and what is enabled. OK saves chosen()
 * and unloads, and onUnload drops every control pointer.
 */
#include "study/timing/frmTiming.h"

#include "app/AppContext.h"
#include "study/timing/CandidateTiming.h"
#include "ui/AccessibleName.h"
#include "ui/CheckBox.h"
#include "ui/FormBuilder.h"
#include "ui/Frame.h"
#include "ui/OptionButton.h"
#include "ui/WindowNames.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace norvane::study::timing {

namespace {
// Sizes are in twips, the unit of the form's client size and of every builder rectangle.
constexpr int kWidth = 5880;
constexpr int kHeight = 5400;
constexpr int kMargin = 120;
constexpr int kRow = 300;
// Frames span the form less a margin on each side: 5880 − 2 × 120 = 5640.
constexpr int kInner = kWidth - 2 * kMargin;
constexpr int kButtonHeight = 375;
} // namespace

frmTiming::frmTiming(app::AppContext& context) : ui::Window(context.windows, ui::kTiming), context_(context) {}

ui::FormLook frmTiming::formLook() const
{
    return ui::FormLook{.caption = kTimingCaption, .clientWidthTwips = kWidth, .clientHeightTwips = kHeight};
}

void frmTiming::createControls(ui::FormBuilder& b)
{
    // Each limit option, once chosen, refreshes the limit line and the enabled state of the clock
    // and warning controls.
    const auto follow = [this](ui::OptionButton* option) {
        connectHandler(option, &ui::OptionButton::chosen, [this] { showLimit(); });
    };

    ui::Frame* limit = b.frame("fraLimit", QStringLiteral("Time limit"), {kMargin, kMargin, kInner, 2580});
    // Captions and names are in LimitChoice order, which chosen() and showSettings rely on when
    // they cast between index and enum.
    static const char* const limitCaptions[] = {"&Standard", "\u00d71.25 (time and a &quarter)",
                                                "\u00d71.5 (time and a &half)", "\u00d72 (&double time)",
                                                "&Custom:", "&Untimed"};
    static const char* const limitNames[] = {"optStandard", "optTimeAndAQuarter", "optTimeAndAHalf",
                                             "optDoubleTime", "optCustom", "optUntimed"};
    for (std::size_t i = 0; i < limits_.size(); ++i) {
        // Rows step 300 twips from 270. The Custom option (index 4) is only 1000 wide, so the
        // factor box at x 1200 fits on its row, at 270 + 4 × 300 = 1470.
        limits_[i] = b.optionButton(limitNames[i], QString::fromUtf8(limitCaptions[i]),
                                    {180, 270 + static_cast<int>(i) * kRow, i == 4 ? 1000 : 3600, kRow}, limit);
        follow(limits_[i]);
    }
    custom_ = new QDoubleSpinBox(limit);
    custom_->setObjectName(QStringLiteral("spnCustom"));
    custom_->setGeometry(b.scale().rect({1200, 270 + 4 * kRow, 1200, kRow}));
    // The box shows the factor itself, quarters over four: 4 gives 1.00 and 40 gives 10.00, in
    // steps of a quarter.
    custom_->setRange(kMinCustomQuarters / 4.0, kMaxCustomQuarters / 4.0);
    custom_->setSingleStep(0.25);
    custom_->setDecimals(2);
    custom_->setPrefix(QStringLiteral("\u00d7"));
    custom_->setAccessibleName(QStringLiteral("Custom factor"));
    // The custom choice sits before its factor, so Tab goes from one to the other.
    QWidget::setTabOrder(limits_[4], custom_);
    // Changing the factor by hand ticks Custom too, so the factor entered is the one in force.
    connectHandler(custom_, &QDoubleSpinBox::valueChanged, [this] {
        limits_[static_cast<std::size_t>(LimitChoice::Custom)]->setChecked(true);
        showLimit();
    });
    // Sits below the six option rows at 270 + 6 × 300 + 90 = 2160, ending at 2415 inside the
    // frame's 2580.
    limitLine_ = b.label("lblLimit", QString(), {180, 270 + 6 * kRow + 90, kInner - 360, 255}, limit);

    ui::Frame* clock = b.frame("fraClock", QStringLiteral("Clock"), {kMargin, 2820, kInner, 1230});
    static const char* const clockCaptions[] = {"Show &minutes and seconds",
                                                "Show minutes &only until the last five minutes",
                                                "Hid&e the clock (Ctrl+T shows it for five seconds)"};
    static const char* const clockNames[] = {"optClockSeconds", "optClockMinutes", "optClockHidden"};
    // Clock captions and names follow ClockMode order, which chosen() reads back by index.
    for (std::size_t i = 0; i < clocks_.size(); ++i)
        clocks_[i] = b.optionButton(clockNames[i], QString::fromLatin1(clockCaptions[i]),
                                    {180, 270 + static_cast<int>(i) * kRow, kInner - 360, kRow}, clock);

    ui::Frame* warnings = b.frame("fraWarnings", QStringLiteral("Warnings"), {kMargin, 4140, kInner, 630});
    warnFive_ = b.checkBox("chkWarnFive", QStringLiteral("At &5 minutes left"), {180, 270, 2400, kRow}, warnings);
    warnOne_ = b.checkBox("chkWarnOne", QStringLiteral("At &1 minute left"), {2760, 270, 2400, kRow}, warnings);

    // All three buttons share one row at the foot: 5400 − 120 − 375 = 4905.
    const int buttons = kHeight - kMargin - kButtonHeight;
    b.commandButton("cmdDefaults", QStringLiteral("&Restore defaults"), {kMargin, buttons, 1800, kButtonHeight},
                    [this] { restoreDefaults(); });
    // OK sits one button width plus a 120 gap left of Cancel: 5880 − 120 − 2430 − 120 = 3210, with
    // Cancel at 4545.
    b.commandButton("cmdOK", QStringLiteral("OK"), {kWidth - kMargin - 2 * 1215 - 120, buttons, 1215, kButtonHeight},
                    [this] { ok(); }, ui::ButtonRole::Default);
    b.commandButton("cmdCancel", QStringLiteral("Cancel"), {kWidth - kMargin - 1215, buttons, 1215, kButtonHeight},
                    [this] { cancel(); }, ui::ButtonRole::Cancel);
}

void frmTiming::onLoad()
{
    // Over the main window, as a settings dialog is: nothing starts behind it meanwhile.
    form().setWindowModality(Qt::ApplicationModal);
    showSettings(loadTimingSettings(context_));
    // The focus starts on whichever limit option the loaded settings checked.
    for (ui::OptionButton* option : limits_)
        if (option->isChecked())
            option->setFocus();
}

void frmTiming::onUnload()
{
    // The controls go with the form, so no pointer is kept to them until createControls builds new
    // ones.
    limits_ = {};
    clocks_ = {};
    custom_ = nullptr;
    limitLine_ = nullptr;
    warnFive_ = nullptr;
    warnOne_ = nullptr;
}

TimingSettings frmTiming::chosen() const
{
    TimingSettings settings;
    // With no limit option checked, the default Standard stays.
    for (std::size_t i = 0; i < limits_.size(); ++i)
        if (limits_[i]->isChecked())
            settings.limit = static_cast<LimitChoice>(i);
    // The factor is read back in quarters whatever the choice, so it is remembered. For example
    // 1.75 × 4 = 7, and lround absorbs floating-point error.
    settings.customQuarters = static_cast<int>(std::lround(custom_->value() * 4));
    for (std::size_t i = 0; i < clocks_.size(); ++i)
        if (clocks_[i]->isChecked())
            settings.clock = static_cast<ClockMode>(i);
    settings.warnAtFiveMinutes = warnFive_->isChecked();
    settings.warnAtOneMinute = warnOne_->isChecked();
    return settings;
}

void frmTiming::showSettings(const TimingSettings& settings)
{
    {
        // Setting the factor must not choose Custom.
        const QSignalBlocker quiet(custom_);
        custom_->setValue(settings.customQuarters / 4.0);
    }
    // The saved choice is set after the factor, so it is the one left checked even when it is not
    // Custom.
    limits_[static_cast<std::size_t>(settings.limit)]->setValue(true);
    clocks_[static_cast<std::size_t>(settings.clock)]->setValue(true);
    warnFive_->setChecked(settings.warnAtFiveMinutes);
    warnOne_->setChecked(settings.warnAtOneMinute);
    // Called outright, because the blocked factor change sent no valueChanged to refresh the line.
    showLimit();
}

void frmTiming::showLimit()
{
    const TimingSettings settings = chosen();
    // The edition's own limit times the factor, rounded up: 50 minutes at ×1.25 (5 quarters) is
    // 62.5, shown as 63.
    const std::optional<int> minutes = effectiveMinutes(context_.profile.timeLimitMinutes, settings);
    limitLine_->setText(minutes ? QStringLiteral("Time limit of an exam: %1 minutes").arg(*minutes)
                                : QStringLiteral("No time limit: the exam ends when you end it"));
    // The clock and the warnings count down to a limit: without one they have nothing to do.
    for (ui::OptionButton* option : clocks_)
        option->setEnabled(minutes.has_value());
    warnFive_->setEnabled(minutes.has_value());
    warnOne_->setEnabled(minutes.has_value());
}

void frmTiming::ok()
{
    // The controls are read before unload() runs, since unloading clears the pointers that
    // chosen() uses.
    saveTimingSettings(context_, chosen());
    unload();
}

void frmTiming::cancel()
{
    unload();
}

void frmTiming::restoreDefaults()
{
    // A default TimingSettings is Standard, factor ×1.00, minutes and seconds, with both warnings
    // on. Nothing is saved until OK.
    showSettings(TimingSettings{});
}

} // namespace norvane::study::timing
