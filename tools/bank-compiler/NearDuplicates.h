#pragma once
// Two questions of one subject that ask the same fact with the same key: a candidate who sits
// every exam meets the question twice. They are found by comparing the words of the question
// texts and of the keyed answers, in two ways:
// - plain shares of words, question texts and keyed answers apart;
// - the words of each question (text and keyed answers together) weighted by how rare they are
//   in the subject, so that two questions sharing "8.8.8.8", "journalctl" and "-u" weigh more
//   than two sharing "Windows", "drive" and "settings".
// A repeat in other words (another scenario, other terms, the same fact) shares too little of
// either to be seen; banks/README.md lists the kinds a second reader has to find.
#include "tools/bank-compiler/BankSource.h"
#include "tools/bank-compiler/Diagnostics.h"

#include <map>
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
inline constexpr double kNearDuplicateRareAlike = 0.33;    // rarity-weighted, whole question

// The words of a text that carry its meaning: lower case, without the small words every
// question uses. Numbers keep their dots ("8.8.8.8", "3.2") and options their leading dash or
// slash ("-u", "/r"), and a plural or past ending is dropped from longer words ("drives",
// "seated"), so that the same term matches however the sentence bends it.
std::set<std::string> meaningfulWords(const std::string& text);
// Shared words over all words of the two sets (Jaccard); 0 for two empty sets.
double wordSetSimilarity(const std::set<std::string>& a, const std::set<std::string>& b);

// How rare each word is among a subject's questions: the log of the number of questions over
// the number whose text or answers hold the word.
using WordWeights = std::map<std::string, double>;
// As wordSetSimilarity, each word counted with its weight; a word without one weighs nothing.
double weightedSimilarity(const std::set<std::string>& a, const std::set<std::string>& b,
                          const WordWeights& weights);

// Warns about every pair of near-duplicate questions among the banks, naming both places.
void warnNearDuplicates(const std::vector<BankSource>& banks, Diagnostics& diagnostics);

} // namespace norvane::tools
