// The export reads back, field for field, through an RFC 4180 reader: names with commas,
// quotes, line breaks, blanks at the ends and letters of any script.
#include "history/HistoryCsv.h"
#include "tests/history/CsvReader.h"

#include <gtest/gtest.h>

namespace norvane::testing {
namespace {

TEST(HistoryCsv, AwkwardNamesReadBackUnchanged)
{
    const std::vector<std::string> names = {
        "Plain Name", "Smith, Jane", "Jo \"JJ\" O'Neil", "Line\r\nbreak", " padded ", "Ðорис Ğül 李小龍 ✓", "", "\"",
    };
    std::vector<history::Attempt> attempts;
    for (std::size_t i = 0; i < names.size(); ++i) {
        history::Attempt a;
        a.takenUtc = 1796000000 + static_cast<std::int64_t>(i);
        a.exam = static_cast<int>(i % 3) + 1;
        a.candidate = names[i];
        a.score = 700 + static_cast<int>(i);
        a.passMark = 700;
        a.passed = true;
        a.secondsUsed = 61;
        a.categories = {{0, "Réseaux, \"avancés\"", 12, 6, 50}};
        attempts.push_back(a);
    }
    const auto records = readCsv(history::historyCsv(attempts));
    ASSERT_EQ(records.size(), 1 + 2 * names.size());
    for (const auto& record : records)
        EXPECT_EQ(record.size(), 12u);
    EXPECT_EQ(records[0][1], "Date (UTC)");
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& row = records[1 + i];
        EXPECT_EQ(row[0], "attempt");
        EXPECT_EQ(row[3], names[i]);
        EXPECT_EQ(row[4], std::to_string(700 + i));
        EXPECT_EQ(row[6], "Pass");
        EXPECT_EQ(row[7], "00:01:01");
        const auto& category = records[1 + names.size() + i];
        EXPECT_EQ(category[0], "category");
        EXPECT_EQ(category[3], names[i]);
        EXPECT_EQ(category[8], "Réseaux, \"avancés\"");
        EXPECT_EQ(category[11], "50");
    }
    EXPECT_EQ(records[1][1], "2026-11-30T00:53:20Z");
}

// A name or category a spreadsheet would run as a formula is written quoted behind an
// apostrophe, so it shows as text; a CSV reader gets the text back behind the apostrophe.
TEST(HistoryCsv, FieldsThatWouldRunAsFormulasAreNeutralised)
{
    const std::vector<std::string> risky = {
        "=HYPERLINK(\"http://x\",\"y\")", "+1+2", "-2+3", "@SUM(A1)", "\tTab", "\rReturn", "=1,2",
    };
    std::vector<history::Attempt> attempts;
    for (const std::string& text : risky) {
        history::Attempt a;
        a.candidate = text;
        a.categories = {{0, text, 1, 1, 100}};
        attempts.push_back(a);
    }
    const std::string csv = history::historyCsv(attempts);
    const auto records = readCsv(csv);
    ASSERT_EQ(records.size(), 1 + 2 * risky.size());
    for (std::size_t i = 0; i < risky.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[1 + i][3], "'" + risky[i]);
        EXPECT_EQ(records[1 + risky.size() + i][8], "'" + risky[i]);
    }
    EXPECT_EQ(history::csvField("=1+2"), "\"'=1+2\"");
    // Text that only holds such a sign further on is left as it is.
    EXPECT_EQ(history::csvField("Ada=Lovelace"), "Ada=Lovelace");
    EXPECT_EQ(history::csvField("735"), "735");
}

TEST(HistoryCsv, TheReaderRefusesWhatIsNotCsv)
{
    EXPECT_THROW(readCsv("a\"b\r\n"), std::runtime_error);
    EXPECT_THROW(readCsv("\"open\r\n"), std::runtime_error);
    EXPECT_EQ(readCsv("a,\"b,c\"\r\n,\r\n"), (std::vector<std::vector<std::string>>{{"a", "b,c"}, {"", ""}}));
}

} // namespace
} // namespace norvane::testing
