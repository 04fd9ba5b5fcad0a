#pragma once
// One edition's program in a test: a small store of the edition in a temporary folder,
// scripted services, manual timers, and the shell's windows. Stand-ins for the exam and
// review windows can be added, to watch the launch flow hand over to them.
#include "app/AppContext.h"
#include "shell/ShellWindows.h"
#include "tests/support/FixtureStore.h"
#include "tests/ui/ProbeWindow.h"
#include "ui/testing/ScriptedServices.h"

#include <QAction>
#include <QMenu>

namespace norvane::testing {

// A window that records the exam code it was loaded under.
class StandInWindow : public ProbeWindow {
public:
    StandInWindow(app::AppContext& context, std::string name) : ProbeWindow(context.windows, std::move(name))
    {
        onLoaded = [this, &context] { examCodeAtLoad = context.run.examCode; };
    }
    int examCodeAtLoad = -1;
};

class ShellHarness {
public:
    explicit ShellHarness(const app::EditionProfile& profile)
        : store(profile.storeFileName, profile.bankCount),
          context(profile, store.dir(), services.services(), [this] { ++programEnds; })
    {
        store.setTestInformation({"Operating Systems Practice", "The Norvane Team", "2009",
                                  "Three practice exams.", "For your own use only.", "80"});
        context.windows.setManualTimers(true);
        auto clock = std::make_unique<app::ManualClock>();
        time = clock.get();
        context.setMonotonicClock(std::move(clock));
        shell::registerShellWindows(context);
    }

    // `seconds` pass on the monotonic clock, each followed by a tick of the window's timers, as
    // the real clock would have it; returns how many handler runs there were.
    int passSeconds(ui::Window& window, int seconds)
    {
        int runs = 0;
        for (int i = 0; i < seconds; ++i) {
            time->advance(std::chrono::seconds(1));
            runs += window.fireTimerTicks(1);
        }
        return runs;
    }

    void addStandIn(const std::string& name)
    {
        context.windows.add(name, [this, name] { return std::make_unique<StandInWindow>(context, name); });
    }
    StandInWindow* standIn(const std::string& name)
    {
        return dynamic_cast<StandInWindow*>(context.windows.live(name));
    }

    ui::Window& window(const std::string& name) { return context.windows.instance(name); }
    bool visible(const std::string& name) const
    {
        const ui::Window* w = context.windows.live(name);
        return w && w->isVisible();
    }
    bool loaded(const std::string& name) const
    {
        const ui::Window* w = context.windows.live(name);
        return w && w->isLoaded();
    }
    QAction* menuEntry(const char* objectName)
    {
        return window("Form1").form().findChild<QAction*>(QString::fromLatin1(objectName));
    }
    template <class Control> Control* control(const std::string& windowName, const char* objectName)
    {
        return window(windowName).control<Control>(QString::fromLatin1(objectName));
    }

    FixtureStore store;
    ui::testing::ScriptedServices services;
    int programEnds = 0;
    app::AppContext context;
    app::ManualClock* time = nullptr; // the context's monotonic clock, moved on by the test
};

} // namespace norvane::testing
