#pragma once
// Limits on where the keys of a bank sit and how they stand out. Answers are shown in the order
// the bank gives them, so a bank whose keys cluster on some positions teaches the candidate the
// positions instead of the subject; and a candidate who picks the longest answer should do no
// better than chance.
#include "tools/bank-compiler/BankSource.h"
#include "tools/bank-compiler/Diagnostics.h"

namespace norvane::tools {

// Below this many questions of a kind a bank is too small for its key positions to form a
// pattern worth refusing (and six pairs cannot all occur).
inline constexpr int kKeyPatternMinQuestions = 8;
// Single-answer questions: no position may be the key of more than this share of them.
inline constexpr int kSingleKeyMaxPercent = 35;
// Multiple-answer questions: no position may be keyed in more than this share of them ...
inline constexpr int kMultipleKeyPositionMaxPercent = 60;
// ... and no pair of positions may be the two keys of more than this share of them, while
// every pair must be the key of at least one two-answer question.
inline constexpr int kMultipleKeyPairMaxPercent = 25;
// Single-answer questions: the key may be the strictly longest answer (in characters) in no more
// than this share of them. Chance is about a quarter; a tie with a distractor gives no cue.
inline constexpr int kLongestKeyMaxPercent = 35;

void checkKeyPatterns(const BankSource& bank, Diagnostics& diagnostics);

} // namespace norvane::tools
