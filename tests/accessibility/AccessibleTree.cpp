/*
 * Walks Qt's accessibility tree the way an assistive tool does. collect descends from the form
 * through the nodes that isContainer says to look through, lists every other visible node, and
 * expands menu titles into their entries. The naming, labelling and action helpers read those
 * nodes, and doAction and clickLikeACandidate drive them, either by accessibility action or by
 * mouse and menu trigger.
 */
#include "tests/accessibility/AccessibleTree.h"

#include <QAbstractButton>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace norvane::testing {

namespace {

bool isContainer(QAccessibleInterface& node)
{
    switch (node.role()) {
    case QAccessible::Client: // a text box's frame hands the focus to its editor inside
    case QAccessible::Window:
    case QAccessible::Pane:
    case QAccessible::MenuBar:
        // A node of these roles is looked through when it has children. A leaf is looked through
        // only when it cannot take the focus, so a focusable leaf is listed as a control.
        return node.childCount() > 0 || !node.state().focusable;
    case QAccessible::Grouping:
        return nameOf(node).isEmpty();
    default:
        return false;
    }
}

void collect(QAccessibleInterface& node, std::vector<QAccessibleInterface*>& out)
{
    for (int i = 0; i < node.childCount(); ++i) {
        QAccessibleInterface* child = node.child(i);
        if (!child)
            continue;
        auto* action = qobject_cast<QAction*>(child->object());
        // This is checked before visibility, so a menu's entries are reached through its title
        // action. Entries are not expanded further, and separators are dropped.
        if (action && action->menu()) {
            // A menu title: its entries are what the candidate reaches.
            QAccessibleInterface& menu = accessible(*action->menu());
            for (int e = 0; e < menu.childCount(); ++e)
                if (QAccessibleInterface* entry = menu.child(e); entry && entry->role() != QAccessible::Separator)
                    out.push_back(entry);
            continue;
        }
        if (child->state().invisible)
            continue;
        if (isContainer(*child))
            collect(*child, out);
        else
            out.push_back(child);
    }
}

} // namespace

QAccessibleInterface& accessible(QObject& object)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&object);
    // Throws instead of returning null, so callers can take the node by reference.
    if (!node)
        throw std::runtime_error("no accessible interface for " + object.objectName().toStdString());
    return *node;
}

QString nameOf(QAccessibleInterface& node)
{
    return node.text(QAccessible::Name);
}

std::vector<QAccessibleInterface*> reachableControls(QWidget& form)
{
    std::vector<QAccessibleInterface*> out;
    collect(accessible(form), out);
    return out;
}

QString pathOf(QAccessibleInterface& node)
{
    QStringList names;
    // Collects object names from the control up to, but not including, its top-level window. For
    // example, optCustom inside fraLimit, which sits on the window, gives fraLimit/optCustom. An
    // unnamed object leaves an empty segment.
    for (QObject* o = node.object(); o; o = o->parent()) {
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            break;
        names.prepend(o->objectName());
    }
    return names.join(QLatin1Char('/'));
}

std::vector<std::string> namingProblems(QWidget& form)
{
    std::vector<std::string> problems;
    for (QAccessibleInterface* node : reachableControls(form)) {
        const std::string where = pathOf(*node).toStdString();
        // One node can give several lines, one for each check it fails.
        if (node->role() == QAccessible::NoRole || node->role() == QAccessible::Client)
            problems.push_back(where + ": no role of a control");
        if (nameOf(*node).trimmed().isEmpty())
            problems.push_back(where + ": no name");
        // A label's name is what it shows, so a label that shows a value exposes that value.
        if (auto* label = qobject_cast<QLabel*>(node->object()); label && !label->text().isEmpty()) {
            // Mnemonic markers are dropped before comparing, so &Custom: is expected as Custom:.
            const QString shown = QString(label->text()).remove(QLatin1Char('&'));
            if (nameOf(*node) != shown)
                problems.push_back(where + ": named '" + nameOf(*node).toStdString() + "' but shows '"
                                   + shown.toStdString() + "'");
        }
    }
    return problems;
}

QStringList labelledBy(QAccessibleInterface& node)
{
    QStringList names;
    for (const auto& [other, relation] : node.relations(QAccessible::Label))
        if (other)
            names << nameOf(*other);
    return names;
}

QStringList clickActions(QAccessibleInterface& node)
{
    QStringList out;
    // A node with no action interface gives an empty list.
    if (QAccessibleActionInterface* actions = node.actionInterface())
        for (const QString& name : actions->actionNames())
            if (name == QAccessibleActionInterface::pressAction() || name == QAccessibleActionInterface::toggleAction())
                out << name;
    return out;
}

void doAction(QAccessibleInterface& node, const QString& action)
{
    // Guarded, because the press may destroy the object before the wait ends.
    QPointer<QObject> object = node.object();
    node.actionInterface()->doAction(action);
    // A button's Press clicks it once its animation has run.
    if (auto* button = qobject_cast<QAbstractButton*>(object.data()))
        (void)QTest::qWaitFor([&] { return !object || !button->isDown(); }, 2000);
}

void clickLikeACandidate(QAccessibleInterface& node)
{
    if (auto* action = qobject_cast<QAction*>(node.object())) {
        // A menu entry is triggered just as choosing it would trigger it.
        action->trigger();
        return;
    }
    auto* widget = qobject_cast<QWidget*>(node.object());
    // Otherwise the node's object must be a widget, and the click lands on its centre.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace norvane::testing
