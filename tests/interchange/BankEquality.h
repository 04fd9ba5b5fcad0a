/*
 * Compares two question lists in order, stopping at once if their lengths differ. Within each pair
 * it compares the content fields, and Keep can switch off the category, explanation and picture
 * checks. Each failure is traced with the 1-based position and the expected question's file and
 * line.
 */
#pragma once
// Compares two banks on what a round trip must keep: per question its stem, answers, kind,
// keys, category, explanation and picture bytes.
#include "interchange/Model.h"

#include <gtest/gtest.h>

namespace norvane::interchange::testing {

// Each flag set to true requires that field to match. All three default to true.
struct Keep {
    bool categories = true;
    bool explanations = true;
    bool pictures = true;
};

inline void expectSameQuestions(const std::vector<Question>& expected, const std::vector<Question>& actual,
                                Keep keep = {})
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        const Question& e = expected[k];
        const Question& a = actual[k];
        SCOPED_TRACE("question " + std::to_string(k + 1) + " (" + e.where + ":" + std::to_string(e.line) + ")");
        EXPECT_EQ(e.stem, a.stem);
        EXPECT_EQ(e.answers, a.answers);
        EXPECT_EQ(e.multipleAnswer, a.multipleAnswer);
        EXPECT_EQ(e.correct, a.correct);
        if (keep.categories) {
            EXPECT_EQ(e.category, a.category);
        }
        if (keep.explanations) {
            EXPECT_EQ(e.explanation, a.explanation);
        }
        if (keep.pictures) {
            // Presence is asserted first, so the dereference below only runs when both sides hold
            // a picture. Only the bytes must match: names may differ, since a writer can rename
            // files.
            ASSERT_EQ(e.picture.has_value(), a.picture.has_value());
            if (e.picture) {
                EXPECT_TRUE(e.picture->bytes == a.picture->bytes) << e.picture->name << " vs " << a.picture->name;
            }
        }
    }
}

} // namespace norvane::interchange::testing
