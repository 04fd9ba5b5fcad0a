/*
 * Builds a family window's registry name by appending the bank or screen number to a fixed prefix:
 * bankReviewWindow(2) gives Form12.
 */
#include "ui/WindowNames.h"

namespace norvane::ui {

std::string informationWindow(int screen)
{
    return "Form3" + std::to_string(screen);
}

std::string bankReviewWindow(int bank)
{
    return "Form1" + std::to_string(bank);
}

std::string wrongAnswersWindow(int bank)
{
    return "Form4" + std::to_string(bank);
}

} // namespace norvane::ui
