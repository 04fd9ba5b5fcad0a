/*
 * Routes SIGTERM, SIGHUP and a session manager's commit request to endNow, which saves each loaded
 * window and ends the program once. The handler only writes one byte to a pipe, and a socket
 * notifier on its read end does the work on the event loop.
 */
#include "app/SessionEnd.h"

#include "app/AppContext.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace norvane::app {

namespace {
// A signal handler reaches the program only through a file descriptor it may write to; the
// event loop reads the other end and does the work, outside the handler.
volatile std::sig_atomic_t gWriteEnd = -1;

void onSignal(int signal)
{
    // The write may change errno, and the interrupted code must find errno as it left it.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    if (gWriteEnd >= 0)
        [[maybe_unused]] const auto written = ::write(gWriteEnd, &number, 1);
    errno = saved;
}

constexpr int kSignals[] = {SIGTERM, SIGHUP};
} // namespace

SessionEnd::SessionEnd(AppContext& context, Log log) : context_(context), log_(std::move(log))
{
    // Non-blocking both ways: the handler's write never stalls when the pipe is full, and the
    // drain loop stops once it is empty.
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        log_(std::string("the end of the session cannot be awaited: ") + std::strerror(errno));
        return;
    }
    gWriteEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        // Reads until the pipe is empty, so several signals fold into one call, named after the
        // last byte read.
        while (::read(pipe_[0], &number, 1) == 1) {
        }
        endNow(number == SIGHUP ? "SIGHUP" : "SIGTERM");
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { endNow("the session manager's end of session"); });
}

SessionEnd::~SessionEnd()
{
    for (int signal : kSignals)
        std::signal(signal, SIG_DFL);
    gWriteEnd = -1;
    for (int fd : pipe_)
        if (fd >= 0)
            ::close(fd);
}

void SessionEnd::endNow(const std::string& why)
{
    // A second request, or a program already ended, does nothing.
    if (ended_ || context_.windows.programEnded())
        return;
    ended_ = true;
    context_.windows.endSession([&](const std::exception& failure) {
        log_("at the end of the session (" + why + "), the answers on show could not be saved: " + failure.what());
    });
}

} // namespace norvane::app
