#pragma once
// The fixed image of the word Exhibit that the single-bank review shows as its exhibit control.
#include <QPixmap>
#include <QSize>

namespace norvane::results {

QPixmap exhibitWordPicture(const QSize& size);

} // namespace norvane::results
