#pragma once
// Two questions of one subject that ask the same fact with the same key: a candidate who sits
// every exam meets the question twice. They are found by comparing the words of the question
// texts and of the keyed answers.
#include "tools/bank-compiler/BankSource.h"
#include "tools/bank-compiler/Diagnostics.h"

#include <set>
#include <string>
#include <vector>

namespace norvane::tools {

// Thresholds, tuned on the delivered banks: they catch the repeats the banks once held and pass
// the honest pairs that share a topic but ask different facts (banks/README.md lists the
// closest of those).
inline constexpr double kNearDuplicateKeyedAlike = 0.4;    // keyed answers, at least
inline constexpr double kNearDuplicateQuestionAlike = 0.2; // question texts, at least
inline constexpr double kNearDuplicateBothAlike = 0.9;     // the two together, at least

// The words of a text that carry its meaning: lower case, letters and digits, without the
// small words every question uses.
std::set<std::string> meaningfulWords(const std::string& text);
// Shared words over all words of the two sets (Jaccard); 0 for two empty sets.
double wordSetSimilarity(const std::set<std::string>& a, const std::set<std::string>& b);

// Warns about every pair of near-duplicate questions among the banks, naming both places.
void warnNearDuplicates(const std::vector<BankSource>& banks, Diagnostics& diagnostics);

} // namespace norvane::tools
