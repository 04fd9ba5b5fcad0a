#pragma once
// What the answers an exam could not write (a full disk at its end) change in its score: the
// store holds the answers as they were before, the candidate left others on screen.
#include "app/RunState.h"

#include <filesystem>
#include <string>

namespace norvane::results {

struct AnswerShift {
    int correct = 0;    // +1: the answers on screen make the question correct where the stored ones did not; -1: the other way
    long category = -1; // the question's category number (catid)
};

// Reads the question's stored answers, key and category from the bank's tables.
AnswerShift shiftOfUnsaved(const std::filesystem::path& workDir, const std::string& storeFile, int bank,
                           const app::RunState::UnsavedAnswers& unsaved);

} // namespace norvane::results
