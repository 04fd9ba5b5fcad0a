#pragma once
// Every window of the program by its fixed name. The registry makes the one instance of a
// window when it is first used, releases instances, and ends the program. A family of like
// windows is one class registered under several names.
#include "ui/Window.h"

#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace norvane::ui {

class WindowRegistry {
public:
    using Factory = std::function<std::unique_ptr<Window>()>;

    // `endProgram` stops the event loop; it runs once, when the program ends.
    explicit WindowRegistry(std::function<void()> endProgram);
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // Makes `name` known; the factory builds a fresh instance whenever one is needed.
    void add(const std::string& name, Factory factory);
    // Whether a window of that name exists in this program.
    bool canShow(std::string_view name) const;
    // The names in the order they were added.
    std::vector<std::string> names() const;

    // The live instance, or nullptr; never creates one.
    Window* live(std::string_view name) const;
    // The instance, created (and initialised) when there is none. Unknown names are errors.
    Window& instance(std::string_view name);
    template <class W> W& instanceAs(std::string_view name) { return dynamic_cast<W&>(instance(name)); }

    void show(std::string_view name);
    // Hides or unloads a loaded window; a window that is not loaded is left alone.
    void hide(std::string_view name);
    void unload(std::string_view name);
    // Unloads the window and drops its instance; the next use creates a fresh one. The old
    // instance is destroyed from the event loop once no handler of it is running, however
    // deeply nested (a message box shown after the release runs an event loop of its own).
    void release(std::string_view name);

    bool anyLoaded() const;
    // Ends the program at once: every form goes without any window step, then the end hook
    // runs. Windows stay dead afterwards: show does nothing.
    void endProgram();
    bool programEnded() const { return ended_; }
    // The desktop session ends (logout, shutdown): each loaded window saves what it holds, then
    // the program ends as endProgram does. A window whose save fails is handed to `failed` and
    // the others still save.
    void endSession(const std::function<void(const std::exception&)>& failed);

    // Manual timers never tick by themselves; tests and tools fire them.
    void setManualTimers(bool manual) { manualTimers_ = manual; }
    bool manualTimers() const { return manualTimers_; }

    // Destroys the released instances that are not busy now (normally done from the event loop).
    void destroyReleased();
    // Called by a window whose outermost handler (or load) has just returned.
    void windowIdle(Window& window);

    // Called by a window that has just unloaded: the program ends with its last loaded window.
    void windowUnloaded(Window& window);

    // Every click, menu choice, key, close box and tick runs through here: a failure it raises
    // (a store that cannot be written, say) is reported to the candidate instead of ending the
    // program from inside the event loop.
    // Returns false when the handler failed and the failure was reported.
    using FailureReporter = std::function<void(const std::exception&)>;
    void setFailureReporter(FailureReporter reporter) { reportFailure_ = std::move(reporter); }
    bool runHandler(const std::function<void()>& handler);
    // Tells a failure the way a failed handler's is told, for a handler that catches it and
    // goes on. Without a reporter the failure being handled goes on up, as in runHandler.
    void reportFailure(const std::exception& failure);

private:
    struct Entry {
        std::string name;
        Factory factory;
        std::unique_ptr<Window> instance;
    };
    Entry* find(std::string_view name);
    const Entry* find(std::string_view name) const;
    Entry& require(std::string_view name);

    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Window>> released_;
    std::function<void()> endProgram_;
    bool ended_ = false;
    bool manualTimers_ = false;
    FailureReporter reportFailure_;
    void scheduleDestroyReleased();
    QObject eventLoopContext_; // carries the deferred destruction of released instances
};

} // namespace norvane::ui
