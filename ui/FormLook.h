#pragma once
// How a window looks as a whole: its caption, its frame, its client size in twips, its back
// colour and the font its controls start with.
#include "ui/Colours.h"
#include "ui/Fonts.h"

#include <string>

namespace norvane::ui {

enum class WindowStyle {
    Maximised,          // opens maximised; can be resized
    FixedDialog,        // fixed size, title bar with a close box, no minimise or maximise
    FixedDialogNoTitle, // fixed size, no title bar, no close box
    SizeableDialog,     // opens at its designed size, title bar with a close box; can be resized
};

struct FormLook {
    std::string caption;
    WindowStyle style = WindowStyle::FixedDialog;
    int clientWidthTwips = 4800;
    int clientHeightTwips = 3600;
    Rgb backColour = colours::kButtonFace;
    FontLook font{};
    // The window sees every key pressed in any of its controls before the control does.
    bool keyPreview = false;
};

} // namespace norvane::ui
