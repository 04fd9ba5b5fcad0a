#pragma once
// The steps of an exam as the reliability tests drive them on a ShellHarness (with the exam and
// results windows registered), and the parts of the store each step changes, read back as text.
#include "tests/shell/ShellHarness.h"

#include <string>
#include <vector>

namespace norvane::testing {

// A draw of 80 questions of bank 1 with a fixed seed, as an exam's opening runs it.
void draw(ShellHarness& p, unsigned seed);
// An earlier draw, and marks left in the bank by an exam that never reached Exit.
void drawAndLeaveMarks(ShellHarness& p);
// The exam window opened afresh, as the notice's OK opens it, with a fixed draw. The main window
// stays loaded behind it, as in the program, so that releasing the exam does not end the program.
void openExam(ShellHarness& p);
// The score sheet opened afresh on the exam of bank 1: its opening works out the score.
void openScoreSheet(ShellHarness& p);
void press(ShellHarness& p, const char* window, const char* button);

std::vector<std::string> drawnRows(const FixtureStore& s);
// Bank 1's marks, a row per question.
std::vector<std::string> allMarks(const FixtureStore& s);
// A new exam's draw replaces tblRandom and clears the bank's marks, in one write.
std::vector<std::string> drawnRowsAndMarks(const FixtureStore& s);
std::vector<std::string> categoryScores(const FixtureStore& s);

} // namespace norvane::testing
