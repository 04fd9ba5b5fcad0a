#include "ui/AccessibleControls.h"

#include "ui/ClickableLabel.h"
#include "ui/ClickablePictureBox.h"
#include "ui/Hyperlink.h"

#include <QAccessibleWidget>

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

QAccessibleInterface* accessibleControl(const QString& /*className*/, QObject* object)
{
    if (auto* label = qobject_cast<ClickableLabel*>(object))
        return new ActingLabel(label, QAccessible::Button, [label] { label->click(); });
    if (auto* picture = qobject_cast<ClickablePictureBox*>(object))
        return new ActingLabel(picture, QAccessible::Button, [picture] { picture->click(); });
    if (auto* link = qobject_cast<Hyperlink*>(object))
        return new ActingLabel(link, QAccessible::Link, [link] { link->click(); });
    return nullptr;
}

} // namespace

void installAccessibleControls()
{
    // Qt keeps a factory once however often it is installed.
    QAccessible::installFactory(accessibleControl);
}

} // namespace norvane::ui
