#pragma once
// A picture box (drawn at its top left corner, clipped, with a sunken border) or an image
// control (stretched to its size, no border).
#include <QLabel>

namespace norvane::ui {

enum class PictureFit { Clip, Stretch };

class PictureBox : public QLabel {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, PictureFit fit, bool border);

    void setPicture(const QPixmap& picture);
    void clearPicture();
    bool hasPicture() const;
    PictureFit fit() const { return fit_; }

private:
    PictureFit fit_;
};

} // namespace norvane::ui
