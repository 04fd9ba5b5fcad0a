#pragma once
// Where the bank review windows put their controls. The three banks' windows hold the same
// controls a little apart; the single-bank editions show the exhibit as a picture of the word
// rather than as a button.
#include "ui/Twips.h"

namespace norvane::review {

struct ReviewLayout {
    int dx = 0; // added to every left
    int dy = 0; // added to every top

    ui::TwipRect at(int left, int top, int width, int height) const { return {left + dx, top + dy, width, height}; }
};

// Bank 1, 2 or 3.
ReviewLayout reviewLayout(int bank);

} // namespace norvane::review
