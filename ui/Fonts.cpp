#include "ui/Fonts.h"

#include <QApplication>
#include <QStringList>

#include <array>

namespace norvane::ui {

namespace {
struct Substitute {
    const char* family;
    const char* standIn;
};

constexpr std::array kSubstitutes{
    Substitute{"MS Sans Serif", "Liberation Sans"},
    Substitute{"Microsoft Sans Serif", "Liberation Sans"},
    Substitute{"Arial", "Liberation Sans"},
    Substitute{"Tahoma", "Liberation Sans"},
    Substitute{"Times New Roman", "Liberation Serif"},
    Substitute{"Courier New", "Liberation Mono"},
    Substitute{"Courier", "Liberation Mono"},
    // Look-alikes where no metric twin exists: a wide humanist sans, an old-style serif.
    Substitute{"Verdana", "DejaVu Sans"},
    Substitute{"Verdana", "Liberation Sans"},
    Substitute{"Centaur", "P052"},
    Substitute{"Centaur", "Liberation Serif"},
};
} // namespace

void installFonts()
{
    for (const Substitute& s : kSubstitutes) {
        const QString family = QString::fromLatin1(s.family);
        if (!QFont::substitutes(family).contains(QString::fromLatin1(s.standIn)))
            QFont::insertSubstitution(family, QString::fromLatin1(s.standIn));
    }
    QApplication::setFont(makeFont(FontLook{}));
}

QFont makeFont(const FontLook& look)
{
    QFont font(QString::fromStdString(look.family));
    font.setPointSizeF(look.points);
    font.setBold(look.bold);
    font.setItalic(look.italic);
    font.setUnderline(look.underline);
    return font;
}

} // namespace norvane::ui
