#pragma once
// The exam's opening draw as the candidate meets it: the store draws the questions, and a bank
// too small for the exam becomes the draw's own refusal message.
#include "store/Random.h"

#include <cstdint>

namespace norvane::app {
class AppContext;
}

namespace norvane::exam {

// The refusal when the bank holds fewer questions than the exam asks for.
inline constexpr const char* kDrawRefusedMessage = "Request is greated than the total number of records.";

// Draws the edition's questions of `bank` into tblRandom, or the practice set waiting in the
// context for that bank. A refusal is told in one OK message and
// leaves tblRandom empty; a store failure is thrown as the store's error.
void drawExamQuestions(app::AppContext& context, int bank, store::RandomSource& random);

// The standard minutes of the exam about to run or running: the edition's time limit, or the
// practice set's own when one runs. The candidate's timing (a factor, or untimed) applies to
// these; every limit the exam window counts down starts from here.
int examStandardMinutes(const app::AppContext& context);

} // namespace norvane::exam
