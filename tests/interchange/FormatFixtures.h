/*
 * Lets a format test describe a reader's expected output as a table and check it in one call.
 * checkFixture runs the given reader on a fixture's text, maps the result into a bank named "t",
 * then compares the questions and problems in order against the fixture. Counts are asserted
 * before element checks, and every problem's text is printed with a mismatch. Optional checks are
 * switched off by sentinel values: an empty category, or an explanation of "-".
 */
#pragma once
// A table row for a format's reader: a small file, the questions it must map to and the
// problems it must report (line, kind and a piece of the message).
#include "interchange/Mapping.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace norvane::interchange::testing {

struct ExpectedQuestion {
    // Lets fixture tables list three to six values in braces: stem, answers and keys, then
    // optionally multiple, category and explanation.
    ExpectedQuestion(std::string s, std::vector<std::string> a, std::vector<int> c, bool m = false,
                     std::string cat = {}, std::string e = "-")
        : stem(std::move(s)), answers(std::move(a)), correct(std::move(c)), multiple(m), category(std::move(cat)),
          explanation(std::move(e))
    {
    }
    std::string stem;
    std::vector<std::string> answers;
    std::vector<int> correct;
    bool multiple = false;
    std::string category; // empty: not checked
    std::string explanation = "-"; // "-": not checked
};

struct ExpectedProblem {
    int line;
    Problem::Kind kind;
    // Must only appear somewhere in the problem's message, not match it whole.
    std::string piece;
};

struct Fixture {
    const char* name;
    std::string text;
    std::vector<ExpectedQuestion> questions;
    std::vector<ExpectedProblem> problems;
};

using Reader = std::function<ReadResult(const std::string& where, const std::string& bytes)>;

inline void checkFixture(const Fixture& f, const Reader& read)
{
    SCOPED_TRACE(f.name);
    // The file name "t.txt" and the bank name "t" are fixed, so fixtures expect category "t" and
    // the problem source "t.txt".
    const Mapped mapped = mapToBank(read("t.txt", f.text), "t");
    const std::vector<Question>& got = mapped.bank.questions;
    std::string problems;
    for (const Problem& p : mapped.problems)
        problems += problemText(p) + "\n";
    // Asserting the count first keeps the loop from indexing past either list.
    ASSERT_EQ(got.size(), f.questions.size()) << problems;
    for (size_t k = 0; k < got.size(); ++k) {
        const ExpectedQuestion& e = f.questions[k];
        EXPECT_EQ(got[k].stem, e.stem);
        EXPECT_EQ(got[k].answers, e.answers);
        EXPECT_EQ(got[k].correct, e.correct);
        EXPECT_EQ(got[k].multipleAnswer, e.multiple);
        if (!e.category.empty()) {
            EXPECT_EQ(got[k].category, e.category);
        }
        if (e.explanation != "-") {
            EXPECT_EQ(got[k].explanation, e.explanation);
        }
    }
    ASSERT_EQ(mapped.problems.size(), f.problems.size()) << problems;
    for (size_t k = 0; k < f.problems.size(); ++k) {
        EXPECT_EQ(mapped.problems[k].line, f.problems[k].line) << problems;
        EXPECT_EQ(mapped.problems[k].kind, f.problems[k].kind) << problems;
        EXPECT_NE(mapped.problems[k].message.find(f.problems[k].piece), std::string::npos) << problems;
        EXPECT_EQ(mapped.problems[k].where, "t.txt");
    }
}

// Short names so fixture tables stay readable.
inline constexpr Problem::Kind kError = Problem::Kind::Error;
inline constexpr Problem::Kind kWarning = Problem::Kind::Warning;

} // namespace norvane::interchange::testing
