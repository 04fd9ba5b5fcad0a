#pragma once
// A line control: a straight line between two points of its container, drawn in a colour and
// a width in pixels. It takes no clicks.
#include <QColor>
#include <QWidget>

namespace norvane::ui {

class Line : public QWidget {
    Q_OBJECT
public:
    // Points are in the container's pixels.
    Line(QWidget* parent, QPoint from, QPoint to, QColor colour, int widthPixels = 1);

    QPoint from() const { return from_; }
    QPoint to() const { return to_; }
    QColor colour() const { return colour_; }
    int lineWidth() const { return width_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint from_;
    QPoint to_;
    QColor colour_;
    int width_;
};

} // namespace norvane::ui
