// The Aiken reader on small files: both option marks, with and without a space, several-line
// questions, and the refusals each with the line where its question starts.
#include "interchange/Aiken.h"

#include "tests/interchange/FormatFixtures.h"

namespace norvane::interchange {
namespace {

using namespace testing;

// Wraps readAiken with default Limits so it matches the Reader signature that checkFixture calls
// with the file name "t.txt" and its bytes.
ReadResult read(const std::string& where, const std::string& bytes) { return readAiken(where, bytes, Limits{}); }

TEST(Aiken, ReadsQuestionsAndRefusesBadAnswersWithTheirLine)
{
    const Fixture fixtures[] = {
        {"both marks, with and without a space, CRLF",
         "Which port does HTTPS use?\r\nA) 80\r\nB) 443\r\nC)21\r\nD.  22\r\nANSWER: B\r\n\r\n"
         "Is 2 > 1 & true?\nA. Yes\nB. No\nANSWER: A\n",
         {{"Which port does HTTPS use?", {"80", "443", "21", "22"}, {2}, false, "t"},
          {"Is 2 > 1 & true?", {"Yes", "No"}, {1}}},
         {}},
        {"a question over two lines, non-Latin text, no blank line between questions",
         "Что выводит команда?\nВторая строка\nA) да\nB) нет\nANSWER: B\nNext?\nA) x\nB) y\nC) z\nANSWER: C\n",
         {{"Что выводит команда?\nВторая строка", {"да", "нет"}, {2}}, {"Next?", {"x", "y", "z"}, {3}}},
         {}},
        {"refusals",
         "Letter with no option\nA) a\nB) b\nANSWER: E\n\n"
         "Several letters\nA) a\nB) b\nC) c\nANSWER: A, C\n\n"
         "No answer line\nA) a\nB) b\n\n"
         "Lower case\nA) a\nB) b\nANSWER: b\n\n"
         "Letters out of order\nA) a\nC) c\nANSWER: A\n\n"
         "Five\nA) a\nB) b\nC) c\nD) d\nE) e\nANSWER: A\n\n"
         "Fine\nA) a\nB) b\nANSWER: A\n\n"
         "Missing at the end\nA) a\nB) b\n",
         {{"Fine", {"a", "b"}, {1}}},
         {{1, kError, "\"ANSWER: E\" names no option"},
          {6, kError, "names several letters"},
          {12, kError, "no \"ANSWER:\" line"},
          {16, kError, "is not the capital letter of an option"},
          {21, kError, "option C stands where option B belongs"},
          {26, kError, "5 answers"},
          {39, kError, "no \"ANSWER:\" line"}}},
        {"a question starting before the last one's answer",
         "First\nA) a\nB) b\nSecond\nA) a\nB) b\nANSWER: B\n",
         {{"Second", {"a", "b"}, {2}}},
         {{1, kError, "no \"ANSWER:\" line"}}},
    };
    // Each fixture is checked on its own under its name as a trace, so one failing case does not
    // hide the others.
    for (const Fixture& f : fixtures)
        checkFixture(f, read);
}

TEST(Aiken, WritesSingleAnswersAndNamesEveryQuestionLeftOut)
{
    Bank bank;
    bank.name = "b";
    const auto add = [&](std::string stem, std::vector<std::string> answers, std::vector<int> correct) {
        Question q;
        q.id = static_cast<long long>(bank.questions.size()) + 1;
        q.where = "b.yaml";
        q.line = static_cast<int>(q.id) * 10;
        q.stem = std::move(stem);
        q.answers = std::move(answers);
        q.correct = std::move(correct);
        q.multipleAnswer = q.correct.size() > 1;
        q.category = "c";
        bank.questions.push_back(q);
    };
    add("One?", {"a", "b", "c", "d"}, {4});
    // Two correct keys make multipleAnswer true, the case the first leftOut entry expects.
    add("Two? (Choose two.)", {"a", "b", "c", "d"}, {1, 2});
    // The remaining two questions left out are checked only by line: 30 for this stem, whose
    // second line has the shape of an option, and 40 for the next one, whose answer holds a line
    // break.
    add("Looks like\nA) an option", {"a", "b"}, {1});
    add("Answer on two lines", {"a\nb", "c"}, {2});
    add("Three?", {"x", "y", "z"}, {2});
    const Written written = writeAiken(bank);
    // Only "One?" and "Three?" remain, in bank order, each followed by a blank line; key 4 prints
    // as D and key 2 as B.
    EXPECT_EQ(written.text, "One?\nA) a\nB) b\nC) c\nD) d\nANSWER: D\n\nThree?\nA) x\nB) y\nC) z\nANSWER: B\n\n");
    // An ASSERT rather than an EXPECT, so the test stops before indexing three entries that may
    // not exist.
    ASSERT_EQ(written.leftOut.size(), 3u);
    EXPECT_EQ(problemText(written.leftOut[0]),
              "b.yaml:20: warning: question 2 is left out: it is a multiple-answer question, and Aiken holds "
              "single-answer questions only");
    EXPECT_EQ(written.leftOut[1].line, 30);
    EXPECT_EQ(written.leftOut[2].line, 40);
}

} // namespace
} // namespace norvane::interchange
