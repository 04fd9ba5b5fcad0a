#pragma once
#include "store/Random.h"
#include "ui/MessageService.h"

#include <filesystem>
#include <string>

namespace norvane::store {

struct DrawSource {
    std::filesystem::path workDir; // where the store file is looked up
    std::string storeFileName;     // the edition's store file
    int bank = 1;                  // 1, 2 or 3
};

// The refusal when the bank holds fewer questions than asked for.
inline constexpr const char* kDrawRefusedMessage = "Request is greated than the total number of records.";

// Draws n distinct questions of the bank at random into tblRandom (sl_no 1..n in draw order),
// after emptying it and clearing the bank's marks, all in one transaction: a draw that fails
// leaves both as they were. When the bank is too small it says so through `messages` and leaves
// tblRandom empty. Candidates are taken between the least and the greatest ID of the bank, and
// those that fall into a gap or were drawn already are drawn again.
void DrawQuestions(int n, const DrawSource& source, ui::MessageService& messages, RandomSource& random);

} // namespace norvane::store
