#pragma once
// Cues inside the items of a bank that let a test-wise candidate answer without the knowledge
// the item asks for:
// - a self-answer: the question text holds every word that sets the key apart from the other
//   answers;
// - the clang cue: the key alone repeats a word of the question text. One such item is harmless
//   (the key has to talk about what is asked), but a bank where many have it teaches candidates
//   to match words, so the share of single-answer items with the cue is limited;
// - a give-away: one item's key phrase stands in another item's question text or inside another
//   item's answer, and a candidate meets both in one exam.
#include "tools/bank-compiler/BankSource.h"
#include "tools/bank-compiler/Diagnostics.h"

#include <set>
#include <string>

namespace norvane::tools {

// Single-answer items with the clang cue: no more than this share of a bank's.
inline constexpr int kClangCueMaxPercent = 20;
// A share means little in a bank smaller than this (a demo bank of ten): its items are checked in
// the bank they come from.
inline constexpr int kClangCueMinQuestions = 20;
// The clang cue counts shared words of at least this many characters.
inline constexpr int kClangWordMinChars = 4;

// The words that set the key apart: its meaningful words that no other answer holds.
std::set<std::string> distinctiveKeyWords(const QuestionSource& q, size_t keyIndex);
// The clang words of a single-answer item: words of four or more letters (beyond the words every
// question uses) that the key shares with the question text and no other answer holds. Empty for
// other items.
std::set<std::string> clangWords(const QuestionSource& q);

// Warns about self-answering items and give-aways between items; refuses a bank where more than
// the allowed share of single-answer items carry the clang cue, naming them.
void checkItemCues(const BankSource& bank, Diagnostics& diagnostics);

} // namespace norvane::tools
