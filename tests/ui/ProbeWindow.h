#pragma once
// A window for tests: it counts its steps, keeps a per-window value, and has a text box and a
// one-second timer, so the toolkit's window life can be watched from outside.
#include "ui/FormBuilder.h"
#include "ui/Timer.h"
#include "ui/Window.h"
#include "ui/WindowRegistry.h"

#include <QCoreApplication>
#include <functional>
#include <memory>

namespace norvane::testing {

struct ProbeCounts {
    int instances = 0;
    int destroyed = 0;
};

class ProbeWindow : public ui::Window {
public:
    ProbeWindow(ui::WindowRegistry& registry, std::string name, ProbeCounts* counts = nullptr)
        : ui::Window(registry, std::move(name)), counts_(counts)
    {
        if (counts_)
            ++counts_->instances;
    }
    ~ProbeWindow() override
    {
        if (counts_)
            ++counts_->destroyed;
    }

    int initialisations = 0;
    int loads = 0;
    int unloads = 0;
    int ticks = 0;
    int perWindowValue = 0; // survives unload, not release
    int sessionSaves = 0;
    std::function<void()> onTick;
    std::function<void()> onInitialise;
    std::function<void()> onBuilt;  // at the end of making the controls
    std::function<void()> onLoaded; // in the load step
    std::function<void()> onViews;  // where bound views open
    std::function<void()> onSessionEnd;

    void saveBeforeSessionEnd() override
    {
        ++sessionSaves;
        if (onSessionEnd)
            onSessionEnd();
    }

protected:
    ui::FormLook formLook() const override { return {.caption = name(), .clientWidthTwips = 3000, .clientHeightTwips = 2000}; }
    void initialise() override
    {
        ++initialisations;
        if (onInitialise)
            onInitialise();
    }
    void createControls(ui::FormBuilder& b) override
    {
        b.textBox("Text1", ui::TextBoxKind::SingleLine, {120, 120, 2000, 315})->setText(QStringLiteral("fresh"));
        b.timer("Timer1", 1000, true, [this] {
            ++ticks;
            if (onTick)
                onTick();
        });
        if (onBuilt)
            onBuilt();
    }
    void onLoad() override
    {
        ++loads;
        if (onLoaded)
            onLoaded();
    }
    void openBoundViews() override
    {
        if (onViews)
            onViews();
    }
    void onUnload() override { ++unloads; }

private:
    ProbeCounts* counts_;
};

// A window whose controls a test lays out itself.
class ScratchWindow : public ui::Window {
public:
    ScratchWindow(ui::WindowRegistry& registry, std::string name, std::function<void(ui::FormBuilder&)> build,
                  ui::FormLook look = {.caption = "Scratch", .clientWidthTwips = 6000, .clientHeightTwips = 4000})
        : ui::Window(registry, std::move(name)), build_(std::move(build)), look_(std::move(look))
    {
    }

protected:
    ui::FormLook formLook() const override { return look_; }
    void createControls(ui::FormBuilder& b) override { build_(b); }

private:
    std::function<void(ui::FormBuilder&)> build_;
    ui::FormLook look_;
};

// Deletes the forms that unloading left for the event loop.
inline void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace norvane::testing
