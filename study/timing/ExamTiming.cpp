#include "study/timing/ExamTiming.h"

#include "app/AppContext.h"
#include "study/timing/CandidateTiming.h"
#include "ui/AccessibleControls.h"
#include "ui/FormBuilder.h"
#include "ui/Timer.h"
#include "ui/Window.h"

#include <QAccessible>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace norvane::study::timing {

namespace {
constexpr ui::Rgb kDarkRed{128, 0, 0};
constexpr int kRevealTickMs = 1000;
} // namespace

ExamTiming::ExamTiming(app::AppContext& context) : context_(context) {}

void ExamTiming::createControls(ui::Window& window, ui::FormBuilder& b, QLabel& clock,
                                std::function<void()> redrawClock)
{
    clock_ = &clock;
    redrawClock_ = std::move(redrawClock);

    // The warning line never takes the focus: it is read out as it shows, the candidate stays
    // where they are.
    warning_ = b.label(kWarningLineName, QString(), {});
    ui::showAsNotice(*warning_);
    warning_->setFocusPolicy(Qt::NoFocus);
    ui::setFont(*warning_, {.family = "MS Sans Serif", .points = 8.25, .bold = true});
    ui::setForeColour(*warning_, kDarkRed.toQColor());
    warning_->setVisible(false);

    hint_ = b.label(kClockHintName, QString::fromLatin1(kClockHint), {});
    hint_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hint_->setWordWrap(false);
    hint_->setVisible(false);

    extend_ = b.commandButton(kExtendButtonName, QStringLiteral("E&xtend by 10 minutes"), {}, [this] { extend(); });
    extend_->setAccessibleDescription(QStringLiteral("Ten minutes more; up to ten times an exam"));
    extend_->setVisible(false);

    revealKey_ = new QShortcut(QKeySequence(QString::fromLatin1(kRevealKey)), &window.form());
    revealKey_->setEnabled(false);
    window.connectHandler(revealKey_.data(), &QShortcut::activated, [this] { revealClock(); });
    revealTimer_ = b.timer("TimerReveal", 0, false, [this] { revealTick(); });

    showClockMode();
}

bool ExamTiming::clockHidden() const
{
    return standardMinutes_ > 0 && settings_.clock == ClockMode::Hidden && settings_.limit != LimitChoice::Untimed;
}

void ExamTiming::showClockMode()
{
    if (hint_)
        hint_->setVisible(clockHidden());
    if (revealKey_)
        revealKey_->setEnabled(clockHidden());
}

void ExamTiming::start(int standardMinutes)
{
    settings_ = loadTimingSettings(context_);
    standardMinutes_ = standardMinutes;
    extensions_ = 0;
    secondsLeft_.reset();
    revealedUntil_.reset();
    const std::optional<std::int64_t> limit = limitSeconds(standardMinutes);
    // A limit already inside a warning's time gets no such warning at its first tick.
    warnedFive_ = limit && *limit <= kFirstWarningSeconds;
    warnedOne_ = limit && *limit <= kLastWarningSeconds;
    showClockMode();
    // A clock of another mode shows it from the start; the edition's own display keeps its
    // "ClockDisplay" until the first tick.
    if (const std::optional<QString> first = clockText(limit); first && clock_)
        clock_->setText(*first);
}

std::optional<std::int64_t> ExamTiming::limitSeconds(int standardMinutes) const
{
    const std::optional<int> minutes = effectiveMinutes(standardMinutes, settings_);
    if (!minutes)
        return std::nullopt;
    return std::int64_t{*minutes} * 60 + std::int64_t{extensions_} * kExtensionSeconds;
}

std::optional<QString> ExamTiming::clockText(std::optional<std::int64_t> secondsLeft) const
{
    if (!secondsLeft)
        return QString::fromLatin1(kUntimedClock);
    switch (settings_.clock) {
    case ClockMode::MinutesAndSeconds:
        return std::nullopt;
    case ClockMode::MinutesOnly:
        // Whole minutes, rounded up, until the last five minutes count every second.
        if (*secondsLeft > kFirstWarningSeconds)
            return QStringLiteral("%1 min").arg((*secondsLeft + 59) / 60);
        return std::nullopt;
    case ClockMode::Hidden:
        if (revealedUntil_)
            return std::nullopt;
        return QString::fromLatin1(kHiddenClock);
    }
    return std::nullopt;
}

void ExamTiming::afterTick(std::optional<std::int64_t> secondsLeft)
{
    if (!secondsLeft)
        return;
    secondsLeft_ = secondsLeft;
    const std::int64_t left = *secondsLeft;
    if (left > 0) {
        // Two warnings due at one tick (ticks held up by a busy store): only the later one.
        const bool one = !warnedOne_ && left <= kLastWarningSeconds;
        const bool five = !warnedFive_ && left <= kFirstWarningSeconds;
        warnedOne_ = warnedOne_ || one;
        warnedFive_ = warnedFive_ || five;
        if (one && settings_.warnAtOneMinute)
            tell(QStringLiteral("1 minute left"));
        else if (five && !one && settings_.warnAtFiveMinutes)
            tell(QStringLiteral("5 minutes left"));
    }
    showExtendButton();
}

bool ExamTiming::extensionOffered() const
{
    return secondsLeft_ && *secondsLeft_ > 0 && *secondsLeft_ <= kLastWarningSeconds && extensions_ < kMaxExtensions
           && settings_.limit != LimitChoice::Untimed;
}

void ExamTiming::showExtendButton()
{
    if (extend_)
        extend_->setVisible(extensionOffered());
}

bool ExamTiming::extend()
{
    if (!extensionOffered())
        return false;
    ++extensions_;
    *secondsLeft_ += kExtensionSeconds;
    // The new end gets its warnings too.
    warnedFive_ = *secondsLeft_ <= kFirstWarningSeconds;
    warnedOne_ = *secondsLeft_ <= kLastWarningSeconds;
    showExtendButton();
    tell(QStringLiteral("Extended by 10 minutes (%1 of %2)").arg(extensions_).arg(kMaxExtensions));
    if (redrawClock_)
        redrawClock_();
    return true;
}

void ExamTiming::tell(const QString& text)
{
    if (!warning_)
        return;
    warning_->setText(text);
    // Shown afresh each time, so a screen reader hears every warning, and an alert besides for
    // the bridges that speak alerts.
    warning_->setVisible(false);
    warning_->setVisible(true);
    QAccessibleEvent alert(warning_.data(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void ExamTiming::revealClock()
{
    if (!clockHidden())
        return;
    revealedUntil_ = context_.monotonicClock().now() + std::chrono::seconds(kRevealSeconds);
    if (revealTimer_) {
        revealTimer_->setInterval(kRevealTickMs);
        revealTimer_->setEnabled(true);
    }
    if (redrawClock_)
        redrawClock_();
}

void ExamTiming::revealTick()
{
    // Its own timer, so that a paused countdown hides the clock again too.
    if (!revealedUntil_ || context_.monotonicClock().now() < *revealedUntil_)
        return;
    revealedUntil_.reset();
    if (revealTimer_)
        revealTimer_->setEnabled(false);
    if (redrawClock_)
        redrawClock_();
}

app::AttemptTiming ExamTiming::record() const
{
    app::AttemptTiming timing;
    const std::optional<int> quarters = factorQuarters(settings_);
    timing.untimed = !quarters;
    timing.factorQuarters = quarters.value_or(0);
    timing.limitSeconds = std::int64_t{effectiveMinutes(standardMinutes_, settings_).value_or(0)} * 60;
    timing.extensions = extensions_;
    return timing;
}

} // namespace norvane::study::timing
