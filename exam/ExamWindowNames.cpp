/*
 * Builds each bank's window name by appending the bank number to a fixed prefix.
 */
#include "exam/ExamWindowNames.h"

namespace norvane::exam {

std::string wrongAnswersWindowName(int bank)
{
    return "Form4" + std::to_string(bank);
}

std::string bankReviewWindowName(int bank)
{
    return "Form1" + std::to_string(bank);
}

} // namespace norvane::exam
