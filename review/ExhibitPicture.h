#pragma once
// The picture of the word Exhibit that the single-bank editions' review window shows as its
// exhibit control; drawn rather than loaded, so no picture file has to ship for it.
#include <QPixmap>

namespace norvane::review {

QPixmap drawExhibitPicture(QSize sizePixels);

} // namespace norvane::review
