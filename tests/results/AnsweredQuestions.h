#pragma once
// Questions with a single-answer key (choice 2) for the results' tests: the first `right` carry
// the key's marks, the others are left blank, so they count as wrong.
#include "tests/support/FixtureStore.h"

#include <string>
#include <vector>

namespace norvane::testing {

inline void addAnsweredQuestions(FixtureStore& store, int bank, long firstId, int count, int right, int catid = 0,
                                 const std::string& diagram = "")
{
    std::vector<FixtureQuestion> questions;
    for (int i = 0; i < count; ++i) {
        FixtureQuestion q;
        q.id = firstId + i;
        q.catid = catid;
        q.key = {false, true, false, false};
        q.diagram = diagram;
        if (i < right)
            q.marks = q.key;
        questions.push_back(q);
    }
    store.addQuestions(bank, questions);
}

} // namespace norvane::testing
