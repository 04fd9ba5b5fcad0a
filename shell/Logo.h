#pragma once
// The program's logo, drawn rather than loaded, so that no picture file has to ship with it.
#include <QPixmap>

namespace norvane::shell {

QPixmap drawLogo(int sidePixels);

} // namespace norvane::shell
