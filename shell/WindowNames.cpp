/*
 * Each name is a fixed prefix with the number appended: bank 2 gives "Form12" and screen 4 gives
 * "Form34".
 */
#include "shell/WindowNames.h"

namespace norvane::shell {

std::string bankReviewWindow(int bank)
{
    return "Form1" + std::to_string(bank);
}

std::string informationWindow(int screen)
{
    return "Form3" + std::to_string(screen);
}

} // namespace norvane::shell
