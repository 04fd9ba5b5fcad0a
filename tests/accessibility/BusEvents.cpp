// The bridge is a static plugin of the test program: Qt finds it among the accessibility bridge
// plugins at the first event and keeps it for the process's life.
#define QT_STATICPLUGIN
#include "tests/accessibility/BusEvents.h"

#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
#include <QtPlugin>

#include <memory>

namespace norvane::testing {

namespace {
// The recorder alive now, if any: a bridge made by Qt's plugin loader has no other way to it.
std::vector<BusEvent>* recording = nullptr;
} // namespace

class TestBusBridge : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override
    {
        if (!recording)
            return;
        BusEvent e{event->object(), event->type(), QAccessible::NoRole, {}};
        if (QAccessibleInterface* node = event->accessibleInterface()) {
            e.role = node->role();
            e.name = node->text(QAccessible::Name);
        }
        recording->push_back(std::move(e));
    }
};

class TestBusClient : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QAccessibleBridgeFactoryInterface" FILE "bus-client.json")
public:
    // Qt keeps the bridges it is given for the process's life and never deletes them on this
    // platform; the plugin, which Qt keeps as long, owns ours so that it is never left unowned.
    QAccessibleBridge* create(const QString&) override
    {
        if (!bridge_)
            bridge_ = std::make_unique<TestBusBridge>();
        return bridge_.get();
    }

private:
    std::unique_ptr<TestBusBridge> bridge_;
};

BusEvents::BusEvents()
{
    recording = &events_;
}

BusEvents::~BusEvents()
{
    recording = nullptr;
}

std::vector<BusEvent> BusEvents::about(const QObject* object, QAccessible::Event type) const
{
    std::vector<BusEvent> found;
    for (const BusEvent& e : events_)
        if (e.object == object && e.type == type)
            found.push_back(e);
    return found;
}

std::vector<QString> BusEvents::announced() const
{
    std::vector<QString> names;
    for (const BusEvent& e : events_)
        if (e.type == QAccessible::ObjectShow && e.role == QAccessible::Notification)
            names.push_back(e.name);
    return names;
}

} // namespace norvane::testing

Q_IMPORT_PLUGIN(TestBusClient)

#include "BusEvents.moc"
