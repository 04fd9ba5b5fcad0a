/*
 * Drives the exam steps on a ShellHarness and reads back, as text, what each step leaves in the
 * store. Draws use a fixed seed, so the same step gives the same rows every time.
 */
#include "tests/reliability/ExamSteps.h"

#include "store/Draw.h"
#include "store/Random.h"

#include <QPushButton>

namespace norvane::testing {

void draw(ShellHarness& p, unsigned seed)
{
    // The draw takes 80 questions of bank 1, and its return value is discarded.
    store::FixedSeedRandom random(seed);
    (void)store::DrawQuestions(80, {p.store.dir(), p.store.fileName(), 1}, random);
}

void drawAndLeaveMarks(ShellHarness& p)
{
    draw(p, 3);
    // Every row gets correctanswer2 set and odd IDs get correctanswer3, so a later draw that
    // clears the marks shows a difference.
    p.store.exec("UPDATE RAV_Exam1 SET correctanswer2 = 1, correctanswer3 = ID % 2");
}

void openExam(ShellHarness& p)
{
    p.context.windows.show("Form1");
    // Releasing the window first makes show open it afresh rather than bring back a loaded one.
    p.context.windows.release("Form211");
    p.context.setDrawRandom(std::make_unique<store::FixedSeedRandom>(7));
    p.context.run.examCode = 1;
    p.context.run.questionNumber = 0;
    p.context.windows.show("Form211");
}

void openScoreSheet(ShellHarness& p)
{
    p.context.windows.show("Form1");
    p.context.windows.release("Form3");
    p.context.run.examCode = 1;
    p.context.windows.show("Form3");
}

void press(ShellHarness& p, const char* window, const char* button)
{
    p.window(window).control<QPushButton>(QString::fromLatin1(button))->click();
}

std::vector<std::string> drawnRows(const FixtureStore& s)
{
    return s.column("SELECT sl_no || ':' || ID FROM tblRandom ORDER BY sl_no, ID");
}

std::vector<std::string> allMarks(const FixtureStore& s)
{
    return s.column("SELECT ID || ':' || correctanswer1 || correctanswer2 || correctanswer3 || correctanswer4"
                    " FROM RAV_Exam1 ORDER BY ID");
}

std::vector<std::string> drawnRowsAndMarks(const FixtureStore& s)
{
    std::vector<std::string> out = drawnRows(s);
    // The marks are appended after the drawn rows, so a single comparison covers both tables.
    for (const std::string& marks : allMarks(s))
        out.push_back(marks);
    return out;
}

std::vector<std::string> categoryScores(const FixtureStore& s)
{
    return s.column("SELECT total || ':' || Cat_correct || ':' || cat_scores FROM cat_scores ORDER BY rowid");
}

} // namespace norvane::testing
