#pragma once
// Calls back once, when a widget is first painted: work a window can do without (a chart, say)
// waits until the window is on screen instead of holding its opening back.
#include <QObject>

#include <functional>

class QWidget;

namespace norvane::ui {

class FirstPaintWatcher : public QObject {
    Q_OBJECT
public:
    // Owned by `widget`; `onFirstPaint` runs as its first paint begins, then the watcher goes.
    FirstPaintWatcher(QWidget& widget, std::function<void()> onFirstPaint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onFirstPaint_;
};

} // namespace norvane::ui
