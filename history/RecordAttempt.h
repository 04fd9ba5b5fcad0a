#pragma once
// Keeps the exam the score sheet has just scored in the score history. A history that cannot
// be written never stops the score sheet: the candidate gets one message naming the file, and
// a damaged file is set aside under another name and a new history started in its place.
#include <string>
#include <vector>

namespace norvane::app {
class AppContext;
}

namespace norvane::history {

// What the score sheet worked out, by category number.
struct ScoredExam {
    int bank = 0;
    int score = 0;
    bool passed = false;
    int questionCount = 0;
    bool practice = false; // a practice set of chosen questions, not the edition's draw
    struct Category {
        int questions = 0;
        int correct = 0;
        int percent = 0;
    };
    std::vector<Category> categories;
};

// The candidate, the pass mark and the time used come from the run state; the category names
// and the questions drawn (each with the options marked and whether it was right) from the
// store. False when the attempt could not be kept.
bool recordAttempt(app::AppContext& context, const ScoredExam& exam);

} // namespace norvane::history
