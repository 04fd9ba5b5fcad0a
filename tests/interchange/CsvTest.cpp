// The CSV reader on small files: RFC 4180 quoting (separators, quotes and line ends inside a
// field), a byte-order mark or none, other separators, columns in any order, rows with fewer
// answers, and refusals at the line where their record starts.
#include "interchange/Csv.h"

#include "interchange/CsvRecords.h"
#include "tests/interchange/FormatFixtures.h"

namespace norvane::interchange {
namespace {

using namespace testing;

// Wraps readCsv with default Limits to match the Reader that checkFixture calls.
ReadResult read(const std::string& where, const std::string& bytes) { return readCsv(where, bytes, Limits{}); }

TEST(Csv, ReadsRowsAndRefusesBadKeysAtTheLineTheirRecordStarts)
{
    const Fixture fixtures[] = {
        {"quoting, a byte-order mark, CRLF, a field over two lines",
         "\xEF\xBB\xBF" "category,question,answer1,answer2,answer3,answer4,correct,explanation\r\n"
         "Net,\"Which \"\"two\"\", a, b?\",x,\"y, z\",w,v,\"B,D\",\"line one\r\nline two\"\r\n"
         "Net,Is x < y & z?,<yes>,no,,,a,\r\n",
         {{"Which \"two\", a, b?", {"x", "y, z", "w", "v"}, {2, 4}, true, "Net", "line one\nline two"},
          {"Is x < y & z?", {"<yes>", "no"}, {1}, false, "Net", ""}},
         {}},
        {"semicolons, columns in any order, numbers as keys, no category",
         "Correct;Answer2;Answer1;Question;Answer3\n2;b;a;Пытание?;c\n1 3;b;a;Two;c\n",
         {{"Пытание?", {"a", "b", "c"}, {2}, false, "t"}, {"Two", {"a", "b", "c"}, {1, 3}, true}},
         {}},
        {"refusals at the record's first line",
         "question,answer1,answer2,answer3,answer4,answer5,correct,extra\n"
         "\"Spans\nthree\nlines\",a,b,,,,E,\n"
         "Five,a,b,c,d,e,A,\n"
         "Nothing right,a,b,,,,,\n"
         "Twice,a,b,,,,A a,\n"
         "Odd key,a,b,,,,A?,\n"
         "Too many cells,a,b,,,,A,,,\n"
         "\n"
         "Fine,a,b,,,,B,\n",
         {{"Fine", {"a", "b"}, {2}}},
         {{1, kWarning, "the column \"extra\" is not one this reader knows"},
          {2, kError, "the key E names no answer of the row"},
          {5, kError, "5 answers"},
          {6, kError, "the correct cell is empty"},
          {7, kError, "the key a is given twice"},
          {8, kError, "holds '?'"},
          {9, kError, "the row has 10 cells and the header 8"}}},
        {"a quoted field never closed",
         "question,answer1,answer2,correct\nOK,a,b,A\n\"Open,a,b,A\nmore\n",
         {{"OK", {"a", "b"}, {1}}},
         {{3, kError, "a quoted field opened here is never closed"}}},
    };
    for (const Fixture& f : fixtures)
        checkFixture(f, read);
}

TEST(Csv, NoHeaderIsNoCsvFile)
{
    // A first row without known column names is not taken as a header.
    EXPECT_FALSE(looksLikeCsvHeader("a,b,c\n1,2,3\n"));
    EXPECT_TRUE(looksLikeCsvHeader("\xEF\xBB\xBFQuestion,Correct,Answer1\n"));
    // A file without such a header is reported unreadable rather than read as empty.
    EXPECT_FALSE(readCsv("x.csv", "a,b\n", Limits{}).readable);
}

TEST(Csv, FieldsWrittenReadBackAsWritten)
{
    const std::vector<std::string> texts = {"plain", "a,b", "say \"hi\"", "two\nlines", " padded ", "", "ü;日"};
    std::string line;
    for (const std::string& t : texts)
        line += (line.empty() ? "" : ",") + csvField(t);
    // Parsing the joined line must give back the seven texts unchanged, including the empty one
    // and the padded one with its spaces.
    const CsvRecords records = parseCsv(line + "\r\n", ',', 10);
    ASSERT_EQ(records.records.size(), 1u);
    EXPECT_EQ(records.records[0].fields, texts);
}

} // namespace
} // namespace norvane::interchange
