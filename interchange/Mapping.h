#pragma once
// The one rule that turns an item as a format states it (options with credit) into a question
// here, which is all or nothing: a candidate scores it only by ticking exactly its keys.
//   - single-answer: exactly one option is fully right and no option gives partial credit;
//   - multiple-answer: the options with positive credit add up to 100% (within 0.01%) and each
//     of them is needed; options left at 0% import with a warning, since ticking one costs
//     nothing in the source and the whole question here;
//   - two to four options (true/false is single-answer with two); five or more are refused,
//     because the question windows show four answers at most;
//   - everything else is refused, each refusal with its reason.
// Every format uses it, so the same item is refused for the same reason whatever it came in.
#include "interchange/Model.h"

#include <optional>
#include <string>
#include <vector>

namespace norvane::interchange {

// Credit differences below this (a fraction: 0.0001 is 0.01%) count as equal.
inline constexpr double kCreditTolerance = 0.0001;
inline constexpr int kMinAnswers = 2;
inline constexpr int kMaxAnswers = 4;

// Maps one item; on refusal returns nothing and adds the error. Warnings are added either way.
std::optional<Question> mapItem(const ReadItem& item, std::vector<Problem>& problems);

struct Mapped {
    Bank bank;
    std::vector<Problem> problems; // the file's own problems first, then each item's, in order
    int refused = 0;               // items refused, and file faults that lost something
    int warnings = 0;
};

// Maps every item of one file into a bank named `bankName`. An item without a category goes
// into one named after the bank.
Mapped mapToBank(const ReadResult& read, const std::string& bankName);

// The credit a writer gives each answer of a question so that reading it back maps to the same
// question: a single answer's key 1 and the others 0; a multiple answer's keys share 1 and every
// other answer costs everything (-1), so that no answer is free to tick.
std::vector<double> optionCredits(const Question& question);

// A credit as a percentage for formats that write one ("100", "50", "33.33333", "-100").
std::string percentText(double credit);

// True when `text` is well-formed UTF-8.
bool isUtf8(const std::string& text);

// "FILE:LINE: error: what" (no LINE when the format has none).
std::string problemText(const Problem& problem);

} // namespace norvane::interchange
