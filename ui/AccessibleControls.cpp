#include "ui/AccessibleControls.h"

#include "ui/ClickableLabel.h"
#include "ui/ClickablePictureBox.h"
#include "ui/Hyperlink.h"

#include <QAccessibleWidget>
#include <QLabel>

#include <functional>

namespace norvane::ui {

namespace {

// A label-like control that acts: its name is its accessible name, else its text; Press runs
// its click.
class ActingLabel : public QAccessibleWidget {
public:
    ActingLabel(QLabel* label, QAccessible::Role role, std::function<void()> click)
        : QAccessibleWidget(label, role), click_(std::move(click))
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            QString shown = static_cast<QLabel*>(widget())->text();
            return shown.remove(QLatin1Char('&'));
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (widget()->isEnabled())
            click_();
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction())
            return {QStringLiteral("Space"), QStringLiteral("Return")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    std::function<void()> click_;
};

// A picture whose meaning is all in its name and description (a chart): one element on the bus,
// not a scroll area with an unnamed viewport inside.
class WholePicture : public QAccessibleWidget {
public:
    explicit WholePicture(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Chart) {}
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

constexpr const char* kWholePicture = "norvaneWholePicture";
constexpr const char* kNotice = "norvaneNotice";

// A notice: its name is what it shows, like any label's, under the notification role that
// screen readers speak as soon as it shows.
class Notice : public QAccessibleWidget {
public:
    explicit Notice(QLabel* label) : QAccessibleWidget(label, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* accessibleControl(const QString& /*className*/, QObject* object)
{
    if (object && object->isWidgetType() && object->property(kWholePicture).toBool())
        return new WholePicture(static_cast<QWidget*>(object));
    if (auto* label = qobject_cast<QLabel*>(object); label && label->property(kNotice).toBool())
        return new Notice(label);
    if (auto* label = qobject_cast<ClickableLabel*>(object))
        return new ActingLabel(label, QAccessible::Button, [label] { label->click(); });
    if (auto* picture = qobject_cast<ClickablePictureBox*>(object))
        return new ActingLabel(picture, QAccessible::Button, [picture] { picture->click(); });
    if (auto* link = qobject_cast<Hyperlink*>(object))
        return new ActingLabel(link, QAccessible::Link, [link] { link->click(); });
    return nullptr;
}

} // namespace

void showAsOnePicture(QWidget& widget)
{
    widget.setProperty(kWholePicture, true);
}

void showAsNotice(QWidget& label)
{
    label.setProperty(kNotice, true);
}

void installAccessibleControls()
{
    // Qt keeps a factory once however often it is installed.
    QAccessible::installFactory(accessibleControl);
}

} // namespace norvane::ui
