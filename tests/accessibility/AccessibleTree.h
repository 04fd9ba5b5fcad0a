#pragma once
// Reading and driving windows the way an assistive technology does: through Qt's
// accessibility interfaces only.
#include <QAccessible>
#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace norvane::testing {

QAccessibleInterface& accessible(QObject& object);
QString nameOf(QAccessibleInterface& node);

// The controls of a window that a candidate can reach: every node of its accessibility tree on
// screen and the entries of its menus. Containers (the client area, a frame without caption, a
// text box's frame, the menu bar and its titles) are looked through; a control's own parts (a
// text box's scroll bars, a grid's cells) are not listed apart from it.
std::vector<QAccessibleInterface*> reachableControls(QWidget& form);

// Where a control sits on its window, by object names: the same control in another copy of the
// program has the same path.
QString pathOf(QAccessibleInterface& node);

// One line per fault: a control without a role or a name; a label whose name is not its text.
std::vector<std::string> namingProblems(QWidget& form);

// The names of the nodes that label `node` (its labelled-by relation).
QStringList labelledBy(QAccessibleInterface& node);

// The actions that stand for a click: Press and Toggle.
QStringList clickActions(QAccessibleInterface& node);
// Runs an action and lets it finish (a button's Press is an animated click that lands a moment
// later).
void doAction(QAccessibleInterface& node, const QString& action);
// The candidate's click on the same control: the mouse, or a menu entry chosen.
void clickLikeACandidate(QAccessibleInterface& node);

} // namespace norvane::testing
