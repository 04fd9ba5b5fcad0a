#pragma once
// Calls back whenever a widget changes size: a maximised window lays its controls out again
// for the room it has.
#include <QObject>

#include <functional>

class QWidget;

namespace norvane::ui {

class ResizeWatcher : public QObject {
    Q_OBJECT
public:
    // Owned by `widget`; `onResize` runs after every size change of it.
    ResizeWatcher(QWidget& widget, std::function<void()> onResize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onResize_;
};

} // namespace norvane::ui
