#pragma once
// The end of a desktop session taken as a normal end of the program. At logout the session
// sends SIGTERM (SIGHUP when its terminal goes) and a session manager asks the program to save
// its data: either way each loaded window saves what it holds (the exam window the marks of the
// question on show), a save that fails is written to the log, and the program ends as after
// Exit, so the store and the history are closed by their owners and leave no journal behind.
#include <QObject>

#include <functional>
#include <string>

class QSocketNotifier;

namespace norvane::app {

class AppContext;

class SessionEnd : public QObject {
public:
    using Log = std::function<void(const std::string&)>;
    // Takes over SIGTERM and SIGHUP for as long as it lives; one at a time in a process.
    SessionEnd(AppContext& context, Log log);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // Saves what every loaded window holds, then ends the program; runs once.
    void endNow(const std::string& why);

private:
    AppContext& context_;
    Log log_;
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    bool ended_ = false;
};

} // namespace norvane::app
