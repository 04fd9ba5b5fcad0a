#pragma once
// The candidate's timing in the exam window: the limit the countdown counts down from (the
// edition's times the candidate's factor, ten minutes more for each extension, or none), what
// the clock shows in each clock mode, the warnings before the end, "Extend by 10 minutes" in
// the last minute, and the key that shows a hidden clock for five seconds. The exam window
// calls it at its load, its opening, every tick and its end; it adds its own controls after
// the window's specified ones and touches none of those. With the defaults nothing of it shows
// and the countdown is the edition's.
#include "app/AttemptTiming.h"
#include "study/timing/TimingSettings.h"

#include <QPointer>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QShortcut;

namespace norvane::app {
class AppContext;
}
namespace norvane::ui {
class FormBuilder;
class Timer;
class Window;
}

namespace norvane::study::timing {

// The names of the controls added to the exam window.
inline constexpr const char* kWarningLineName = "lblTimeWarning";
inline constexpr const char* kClockHintName = "lblClockHint";
inline constexpr const char* kExtendButtonName = "cmdExtend";
// The key that shows a hidden clock, and the hint beside the clock that says so.
inline constexpr const char* kRevealKey = "Ctrl+T";
inline constexpr const char* kClockHint = "Ctrl+T shows the time";
inline constexpr const char* kUntimedClock = "Untimed";
inline constexpr const char* kHiddenClock = "hidden";

class ExamTiming {
public:
    explicit ExamTiming(app::AppContext& context);

    // At every load of the exam window, after its specified controls (their Tab order stays):
    // the warning line, the hint of a hidden clock, the extend button, the key that shows a
    // hidden clock. `clock` is the countdown's label; `redrawClock` shows its time again at once.
    void createControls(ui::Window& window, ui::FormBuilder& builder, QLabel& clock,
                        std::function<void()> redrawClock);

    // At the exam's opening: reads the candidate's timing for the exam, whose own limit is
    // `standardMinutes`, and shows the clock's mode.
    void start(int standardMinutes);
    const TimingSettings& settings() const { return settings_; }

    // The countdown's limit for an exam of `standardMinutes`, extensions included; none untimed.
    std::optional<std::int64_t> limitSeconds(int standardMinutes) const;
    // What the clock shows for the seconds left in place of HH:MM:SS (none: HH:MM:SS).
    std::optional<QString> clockText(std::optional<std::int64_t> secondsLeft) const;
    // After every tick of the countdown: the warnings that are due and the extend button.
    void afterTick(std::optional<std::int64_t> secondsLeft);

    // "Extend by 10 minutes": ten minutes more, up to ten times an exam, only in the last minute.
    // False, and nothing done, when it is not offered.
    bool extend();
    int extensionsUsed() const { return extensions_; }
    // The key of a hidden clock: the time shows for five seconds.
    void revealClock();
    bool clockRevealed() const { return revealedUntil_.has_value(); }

    // How the exam was timed, for the score history.
    app::AttemptTiming record() const;

private:
    bool clockHidden() const;
    void showClockMode();
    bool extensionOffered() const;
    void showExtendButton();
    void tell(const QString& text);
    void revealTick();

    app::AppContext& context_;
    TimingSettings settings_;
    int standardMinutes_ = 0;
    int extensions_ = 0;
    bool warnedFive_ = false;
    bool warnedOne_ = false;
    std::optional<std::int64_t> secondsLeft_;
    std::optional<std::chrono::milliseconds> revealedUntil_;
    std::function<void()> redrawClock_;

    QPointer<QLabel> clock_;
    QPointer<QLabel> warning_;
    QPointer<QLabel> hint_;
    QPointer<QPushButton> extend_;
    QPointer<QShortcut> revealKey_;
    QPointer<ui::Timer> revealTimer_;
};

} // namespace norvane::study::timing
