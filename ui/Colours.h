#pragma once
// Colours are RGB triples. The system colours the windows name are fixed here, so that every
// platform draws them alike.
#include <QColor>

namespace norvane::ui {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    QColor toQColor() const { return QColor(red, green, blue); }
    bool operator==(const Rgb&) const = default;
};

namespace colours {
inline constexpr Rgb kLightGrey{224, 224, 224};
inline constexpr Rgb kButtonFace{212, 208, 200}; // the 3-D face of buttons and dialogs
inline constexpr Rgb kMenu{212, 208, 200};       // the system's menu colour
inline constexpr Rgb kDesktop{58, 110, 165};     // the system's desktop colour
inline constexpr Rgb kWindow{255, 255, 255};     // the back colour of text boxes
inline constexpr Rgb kWindowText{0, 0, 0};
inline constexpr Rgb kHyperlink{0, 0, 255};
inline constexpr Rgb kGreyLine{128, 128, 128};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kActiveBorder{212, 208, 200}; // the border of the active window
} // namespace colours

} // namespace norvane::ui
