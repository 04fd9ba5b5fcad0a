#pragma once
// What an assistive technology's client receives from the program, caught in the process: a
// bridge of the accessibility bus of our own, which Qt loads beside (or in place of) the
// platform's bridge and hands every accessibility event exactly as it hands them to the
// platform's. A recorder keeps the events that come while it lives.
#include <QAccessible>
#include <QPointer>
#include <QString>

#include <ostream>
#include <vector>

// Texts in test failures as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace norvane::testing {

struct BusEvent {
    QPointer<QObject> object;
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
};

class BusEvents {
public:
    BusEvents();
    ~BusEvents();
    BusEvents(const BusEvents&) = delete;
    BusEvents& operator=(const BusEvents&) = delete;

    // The events of `type` about `object`, oldest first.
    std::vector<BusEvent> about(const QObject* object, QAccessible::Event type) const;
    // What a screen reader announces: the names of notices as they come on screen.
    std::vector<QString> announced() const;

private:
    std::vector<BusEvent> events_;
};

} // namespace norvane::testing
