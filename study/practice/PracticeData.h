#pragma once
// Gathers what the practice rule looks at for one bank: the bank's questions and category
// names from the store, and the bank's answers from the score history.
#include "study/practice/PracticeRule.h"

namespace norvane::app {
class AppContext;
}

namespace norvane::study::practice {

// The store's failures are StoreErrors, the history's HistoryErrors (each names its file).
PracticeInput readPracticeInput(app::AppContext& context, int bank);

} // namespace norvane::study::practice
