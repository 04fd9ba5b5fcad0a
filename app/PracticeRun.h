#pragma once
// A practice set on its way through the exam road: chosen in the Practice dialog, drawn by the
// exam window's opening in place of the edition's draw, scored and kept as practice by the
// score sheet, and forgotten at its Exit. Not one of the run-state values: the exam road reads
// it beside them, and without it every window behaves as for an exam.
#include <cstdint>
#include <vector>

namespace norvane::app {

struct PracticeRun {
    int bank = 1;
    std::vector<std::int64_t> questionIds; // the draw, numbered 1..n in this order
    int minutes = 0;                       // the countdown's limit
    int count() const { return static_cast<int>(questionIds.size()); }
};

// What the History window's "Practice These..." asks the Practice dialog to open with.
struct PracticePreset {
    int bank = 1;
};

} // namespace norvane::app
