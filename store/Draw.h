#pragma once
#include "store/Random.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace norvane::store {

struct DrawSource {
    std::filesystem::path workDir; // where the store file is looked up
    std::string storeFileName;     // the edition's store file
    int bank = 1;                  // 1, 2 or 3
};

enum class DrawOutcome {
    Drawn,       // tblRandom holds the n questions (none when none were asked for)
    BankTooSmall // the bank holds fewer questions than asked for: tblRandom is left empty
};

// Draws n distinct questions of the bank at random into tblRandom (sl_no 1..n in draw order),
// after emptying it and clearing the bank's marks, and gives each drawn question an unmarked
// row in item_marks, all in one transaction: a draw that fails leaves them as they were. A bank too small is a refusal the caller tells the candidate about
// (tblRandom is left empty); a failure to read or write is a StoreError. Candidates are taken
// between the least and the greatest ID of the bank, and those that fall into a gap or were
// drawn already are drawn again.
[[nodiscard]] DrawOutcome DrawQuestions(int n, const DrawSource& source, RandomSource& random);

// The draw of a chosen set (a practice): the given questions go into tblRandom as they are,
// sl_no 1..n in the order given, with the same clearing and marks for review, in one
// transaction. A question the bank no longer holds, or one given twice, is a StoreError and
// leaves the store as it was.
void DrawChosenQuestions(const std::vector<std::int64_t>& ids, const DrawSource& source);

} // namespace norvane::store
