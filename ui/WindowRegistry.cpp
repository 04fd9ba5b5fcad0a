/*
 * Keeps one lazily built instance per registered window name and governs its life from creation to
 * deferred destruction. instance calls the entry's factory, checks the result, stores it and only
 * then runs its initialisation. release moves the instance into released_, and a zero-delay timer
 * later deletes the ones that are not busy. windowUnloaded ends the program once nothing in
 * entries_ is loaded, and endProgram runs at most once, after which show does nothing.
 */
#include "ui/WindowRegistry.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace norvane::ui {

WindowRegistry::WindowRegistry(std::function<void()> endProgram) : endProgram_(std::move(endProgram)) {}

WindowRegistry::~WindowRegistry()
{
    // Released instances are dropped before the live ones held by the entries.
    released_.clear();
    for (Entry& e : entries_)
        e.instance.reset();
    // Forms unloaded earlier wait for the event loop to delete them; do it now.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WindowRegistry::add(const std::string& name, Factory factory)
{
    // find returns the first match, so a second entry under the same name could never be reached.
    if (find(name))
        throw std::logic_error("window '" + name + "' is registered twice");
    entries_.push_back(Entry{name, std::move(factory), nullptr});
}

WindowRegistry::Entry* WindowRegistry::find(std::string_view name)
{
    // The pointer returned points into entries_, so a later add may reallocate the vector and
    // leave it dangling.
    for (Entry& e : entries_)
        if (e.name == name)
            return &e;
    return nullptr;
}

const WindowRegistry::Entry* WindowRegistry::find(std::string_view name) const
{
    for (const Entry& e : entries_)
        if (e.name == name)
            return &e;
    return nullptr;
}

WindowRegistry::Entry& WindowRegistry::require(std::string_view name)
{
    Entry* e = find(name);
    // Unknown names throw here, whereas live, hide and unload treat them as not loaded.
    if (!e)
        throw std::out_of_range("no window named '" + std::string(name) + "' in this program");
    return *e;
}

bool WindowRegistry::canShow(std::string_view name) const
{
    return find(name) != nullptr;
}

std::vector<std::string> WindowRegistry::names() const
{
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        out.push_back(e.name);
    return out;
}

Window* WindowRegistry::live(std::string_view name) const
{
    const Entry* e = find(name);
    return e ? e->instance.get() : nullptr;
}

Window& WindowRegistry::instance(std::string_view name)
{
    Entry& e = require(name);
    if (!e.instance) {
        std::unique_ptr<Window> made = e.factory();
        // A factory registered as Form12 must build a window whose name() is Form12; a null result
        // is refused too.
        if (!made || made->name() != e.name)
            throw std::logic_error("the factory of window '" + e.name + "' built a different window");
        // Registered before its initialisation runs, so that the step can reach its own window.
        e.instance = std::move(made);
        try {
            e.instance->runInitialisation();
        } catch (...) {
            // An instance whose initialisation failed never serves: the next use makes a new one,
            // whose initialisation runs again (a score sheet then works its score out).
            release(name);
            // release has already parked the failed instance in released_ for deferred deletion
            // before the failure goes on up.
            throw;
        }
    }
    return *e.instance;
}

void WindowRegistry::show(std::string_view name)
{
    // After endProgram no window is built or shown again.
    if (ended_)
        return;
    instance(name).show();
}

void WindowRegistry::hide(std::string_view name)
{
    // live never creates, so hiding a window that was never used builds nothing.
    if (Window* w = live(name))
        w->hide();
}

void WindowRegistry::unload(std::string_view name)
{
    if (Window* w = live(name))
        w->unload();
}

void WindowRegistry::release(std::string_view name)
{
    Entry& e = require(name);
    // A known name with no instance is a no-op; an unknown one throws in require.
    if (!e.instance)
        return;
    // The instance leaves entries_ before it unloads, so anyLoaded no longer counts it.
    std::unique_ptr<Window> going = std::move(e.instance);
    going->unload();
    released_.push_back(std::move(going));
    // The handler that released it may belong to the window itself.
    scheduleDestroyReleased();
}

void WindowRegistry::scheduleDestroyReleased()
{
    // The call runs on the next event-loop pass; Qt drops it if eventLoopContext_, and so the
    // registry, is gone first.
    QTimer::singleShot(0, &eventLoopContext_, [this] { destroyReleased(); });
}

void WindowRegistry::destroyReleased()
{
    // A busy instance stays until its outermost handler returns (windowIdle schedules it again).
    std::erase_if(released_, [](const std::unique_ptr<Window>& w) { return !w->isBusy(); });
}

void WindowRegistry::windowIdle(Window& window)
{
    // Only a window already in released_ triggers another pass; a live window going idle does
    // nothing.
    for (const auto& w : released_)
        if (w.get() == &window) {
            scheduleDestroyReleased();
            return;
        }
}

bool WindowRegistry::anyLoaded() const
{
    for (const Entry& e : entries_)
        if (e.instance && e.instance->isLoaded())
            return true;
    return false;
}

void WindowRegistry::windowUnloaded(Window&)
{
    // With the last loaded window closed, for example the only open window, the program ends.
    if (!ended_ && !anyLoaded())
        endProgram();
}

void WindowRegistry::endProgram()
{
    if (ended_)
        return;
    // Set before the forms are discarded, so show and windowUnloaded calls made during teardown
    // return early.
    ended_ = true;
    // Every instance is discarded, loaded or not.
    for (Entry& e : entries_)
        if (e.instance)
            e.instance->discardForm();
    if (endProgram_)
        endProgram_();
}

void WindowRegistry::endSession(const std::function<void(const std::exception&)>& failed)
{
    if (ended_)
        return;
    // Only loaded windows save. Exceptions not derived from std::exception escape the loop and
    // skip endProgram.
    for (Entry& e : entries_) {
        if (!e.instance || !e.instance->isLoaded())
            continue;
        try {
            e.instance->saveBeforeSessionEnd();
        } catch (const std::exception& failure) {
            failed(failure);
        }
    }
    // Runs only after each loaded window has tried to save.
    endProgram();
}

bool WindowRegistry::runHandler(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& failure) {
        // Only std::exception failures are caught; without a reporter the failure propagates
        // unchanged.
        if (!reportFailure_)
            throw;
        reportFailure_(failure);
        return false;
    }
}

void WindowRegistry::reportFailure(const std::exception& failure)
{
    if (reportFailure_)
        reportFailure_(failure);
    else if (std::current_exception())
        std::rethrow_exception(std::current_exception());
}

} // namespace norvane::ui
