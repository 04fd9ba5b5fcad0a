#pragma once
// Fonts by the names the windows were designed with. Where such a family is not installed, a
// metric-compatible one stands in, so that texts keep the widths the layouts expect.
#include <QFont>

#include <string>

namespace norvane::ui {

struct FontLook {
    std::string family = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Registers the stand-ins (Liberation Sans, Serif and Mono; look-alikes for Verdana and
// Centaur) with Qt's font matching, and makes the windows' design font (MS Sans Serif 8.25)
// the default of everything the toolkit draws (menus, message and input boxes). Call once
// after the application object exists; repeating it does no harm.
void installFonts();

QFont makeFont(const FontLook& look);

} // namespace norvane::ui
