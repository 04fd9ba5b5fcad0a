/*
 * Bank 2 shifts controls 120 twips down, bank 3 120 right and down; any other bank none.
 */
#include "review/ReviewLayout.h"

namespace norvane::review {

ReviewLayout reviewLayout(int bank)
{
    switch (bank) {
    case 2:
        return {0, 120};
    case 3:
        return {120, 120};
    default:
        return {};
    }
}

} // namespace norvane::review
