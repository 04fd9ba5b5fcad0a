#include "ui/Window.h"

#include "ui/FormBuilder.h"
#include "ui/Timer.h"
#include "ui/WindowRegistry.h"

#include <QGuiApplication>
#include <QScreen>

namespace norvane::ui {

Window::Window(WindowRegistry& registry, std::string name) : registry_(registry), name_(std::move(name)) {}

// Marks the window busy while one of its steps runs; the registry hears when it is idle again.
class Window::BusyScope {
public:
    explicit BusyScope(Window& window) : window_(window) { ++window_.busy_; }
    ~BusyScope()
    {
        if (--window_.busy_ == 0)
            window_.registry_.windowIdle(window_);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Window& window_;
};

Window::~Window()
{
    // Derived parts (views, bindings) are gone already; the form goes without window steps.
    delete form_;
    form_ = nullptr;
}

void Window::runInitialisation()
{
    if (initialised_)
        return;
    initialised_ = true;
    initialise();
}

bool Window::isVisible() const
{
    return form_ && form_->isVisible();
}

FormWidget& Window::form()
{
    if (!form_)
        load();
    return *form_;
}

void Window::load()
{
    // Timers run from their creation; none ticks into the load step.
    BusyScope busy(*this);
    const FormLook look = formLook();
    style_ = look.style;
    keyPreview_ = look.keyPreview;
    form_ = new FormWidget(*this, look, TwipScale::forScreen());
    timers_.clear();
    try {
        {
            FormBuilder builder(*form_, *this, registry_.manualTimers());
            createControls(builder);
        }
        form_->settleSize();
        if (style_ != WindowStyle::Maximised && QGuiApplication::primaryScreen()) {
            // A dialog opens in the middle of the screen, and keeps its place while hidden.
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            form_->move(screen.center() - QPoint(form_->width() / 2, form_->height() / 2));
        }
        if (keyPreview_)
            form_->watchKeysOfControls();
        onLoad();
        // The load step may have unloaded the window again.
        if (form_)
            openBoundViews();
    } catch (...) {
        // A half-built form is never shown: the window stays unloaded and the next use loads
        // afresh. Its unload step runs first, so that no binding, grid or view of the failed load
        // outlives it and listens to what the next load replaces.
        if (form_)
            runUnloadStepOfFailedLoad();
        if (form_)
            dropForm();
        throw;
    }
}

void Window::show()
{
    if (registry_.programEnded())
        return;
    if (!form_)
        load();
    if (!form_)
        return; // the load unloaded it again
    FormWidget& f = *form_;
    const bool appearing = !f.isVisible();
    if (style_ == WindowStyle::Maximised)
        f.showMaximized();
    else
        f.show();
    f.raise();
    f.activateWindow();
    if (appearing)
        onShown();
}

void Window::hide()
{
    if (form_)
        form_->hide();
}

void Window::unload()
{
    if (!form_)
        return;
    onUnload();
    if (!form_)
        return; // the unload step unloaded it itself
    dropForm();
    registry_.windowUnloaded(*this);
}

void Window::runUnloadStepOfFailedLoad()
{
    // The failure that stopped the load is the one the caller hears of; the unload step of a
    // half-built window has nothing pending to write, and anything it throws is dropped.
    try {
        onUnload();
    } catch (...) {
    }
}

void Window::discardForm()
{
    if (form_)
        dropForm();
}

void Window::dropForm()
{
    for (const QPointer<Timer>& t : timers_)
        if (t)
            t->retire();
    timers_.clear();
    FormWidget* going = form_;
    form_ = nullptr;
    going->hide();
    // A handler of the form (a click, a key, a tick) may be what unloads it: the form is
    // deleted once that handler has returned.
    going->deleteLater();
}

void Window::setCaption(const std::string& caption)
{
    form().setWindowTitle(QString::fromStdString(caption));
}

std::string Window::caption() const
{
    return form_ ? form_->windowTitle().toStdString() : std::string();
}

std::vector<Timer*> Window::timers() const
{
    std::vector<Timer*> out;
    for (const QPointer<Timer>& t : timers_)
        if (t)
            out.push_back(t.data());
    return out;
}

int Window::fireTimerTicks(int ticks)
{
    int runs = 0;
    for (int i = 0; i < ticks; ++i)
        for (Timer* t : timers()) {
            // A tick may unload the window; its timers then tick no more.
            if (!isLoaded())
                return runs;
            if (t->fire())
                ++runs;
        }
    return runs;
}

void Window::adoptTimer(Timer& timer)
{
    timers_.emplace_back(&timer);
}

void Window::closeBoxClicked()
{
    runHandler([this] { onCloseBox(); });
}

bool Window::previewKey(QKeyEvent& event, QWidget& target)
{
    bool consumed = false;
    if (keyPreview_)
        runHandler([&] { consumed = onKeyPreview(event, target); });
    return consumed;
}

bool Window::runHandler(const std::function<void()>& handler)
{
    BusyScope busy(*this);
    return registry_.runHandler(handler);
}

} // namespace norvane::ui
