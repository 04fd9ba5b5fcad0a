#pragma once
// One window of the program, with the life every window shares:
//
//  - the instance holds the per-window values (members of the derived class); its
//    initialisation step runs once, when the registry creates it;
//  - loading creates the form with its controls and timers, runs the load step, and then lets
//    the window open its bound views; all or nothing: when any of it fails, the unload step
//    runs, the form goes and the window stays unloaded;
//  - show loads what is missing and makes the form visible and active; showing a loaded,
//    hidden window only makes it visible again, no step reruns;
//  - hide keeps everything: control contents, view positions, running timers;
//  - unload destroys the controls and timers (the form goes) but keeps the per-window values;
//    the next show reruns the load step only;
//  - release (through the registry) drops the instance: the next use starts from zero.
//
// Every window is modeless and single-instance, known to the registry by its name.
#include "ui/FormLook.h"
#include "ui/FormWidget.h"

#include <QPointer>

#include <functional>

#include <string>
#include <vector>

class QKeyEvent;

namespace norvane::ui {

class FormBuilder;
class Timer;
class WindowRegistry;

class Window {
public:
    Window(WindowRegistry& registry, std::string name);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string& name() const { return name_; }
    WindowRegistry& registry() const { return registry_; }

    void show();
    void hide();
    void unload();
    bool isLoaded() const { return form_ != nullptr; }
    bool isVisible() const;

    // The loaded form; reading it loads the window first, as reading any control does.
    FormWidget& form();
    // A control by its objectName (an array element as "name(index)"); loads the window first.
    template <class Control> Control* control(const QString& objectName)
    {
        return form().findChild<Control*>(objectName);
    }
    void setCaption(const std::string& caption);
    std::string caption() const;

    // The timers of the loaded window (none when it is not loaded).
    std::vector<Timer*> timers() const;
    // Test hook: fires every ticking timer of the window `ticks` times, in creation order,
    // as the clock would; returns how many handler runs there were.
    int fireTimerTicks(int ticks = 1);

    // Called by the registry right after it creates the instance.
    void runInitialisation();
    // Called by the form: the close box, and keys seen before the controls see them.
    void closeBoxClicked();
    bool previewKey(QKeyEvent& event, QWidget& target);
    // Runs an event handler of this window under the registry's failure guard; false when it
    // failed (and the failure was reported). While any handler or the load step of the window
    // runs, the window is busy: its timers do not tick into it, and a release of it destroys the
    // instance only once the outermost handler has returned.
    bool runHandler(const std::function<void()>& handler);
    bool isBusy() const { return busy_ > 0; }
    // Connects a control's signal to a handler of this window, run under the failure guard.
    template <class Sender, class Signal> void connectHandler(Sender* sender, Signal signal, std::function<void()> handler)
    {
        QObject::connect(sender, signal, sender, [this, handler = std::move(handler)] { runHandler(handler); });
    }
    // Called by the registry when the program ends: the form goes without any window step.
    void discardForm();
    // Called by the registry when the desktop session ends, before the form goes: saves what the
    // window holds that is not yet saved (throws when that fails). Most windows hold nothing.
    virtual void saveBeforeSessionEnd() {}
    // Called by the builder for each timer it creates.
    void adoptTimer(Timer& timer);

protected:
    // How the form looks; read at every load.
    virtual FormLook formLook() const = 0;
    // Once per instance, before the first load.
    virtual void initialise() {}
    // Creates the controls, menus and timers on the fresh form.
    virtual void createControls(FormBuilder& builder) = 0;
    // The load step, once per load.
    virtual void onLoad() {}
    // After the load step: where bound views open and fill their controls.
    virtual void openBoundViews() {}
    // Each time the window comes on screen from hidden (after the load step, if one ran).
    virtual void onShown() {}
    // Before the form goes: close views, forget control pointers. It also runs after a failed
    // load, on a form built only in part: whatever it lets go may not exist yet.
    virtual void onUnload() {}
    // The close box; by default it unloads the window.
    virtual void onCloseBox() { unload(); }
    // With key preview on: return true to swallow the key.
    virtual bool onKeyPreview(QKeyEvent& /*event*/, QWidget& /*target*/) { return false; }

private:
    class BusyScope;
    void load();
    void runUnloadStepOfFailedLoad();
    void dropForm();

    WindowRegistry& registry_;
    std::string name_;
    FormWidget* form_ = nullptr;
    WindowStyle style_ = WindowStyle::FixedDialog;
    bool keyPreview_ = false;
    bool initialised_ = false;
    int busy_ = 0;
    std::vector<QPointer<Timer>> timers_;
};

} // namespace norvane::ui
