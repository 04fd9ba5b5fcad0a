// The store-query tool, run as a maintainer would run it.
#include "tests/support/FixtureStore.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Wraps s in single quotes for the shell and turns each quote inside into '\'' (close, escaped
// quote, reopen), so it's becomes 'it'\''s'.
std::string shellQuote(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The shell first changes into dir, so file is resolved against dir. stdout comes back through the
// pipe, while stderr goes to stderr.txt in dir and is read back after the tool exits.
ToolRun storeQuery(const std::filesystem::path& dir, const std::string& file, const std::string& statement)
{
    const auto errFile = dir / "stderr.txt";
    const std::string command = "cd " + shellQuote(dir.string()) + " && " + shellQuote(STORE_QUERY_PATH) + " "
        + shellQuote(file) + " " + shellQuote(statement) + " 2>" + shellQuote(errFile.string());
    ToolRun run{};
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), n);
    // pclose waits for the shell and returns its wait status, and WEXITSTATUS takes the exit code
    // from it; after &&, that code is the tool's own.
    run.exitCode = WEXITSTATUS(pclose(pipe));
    // If the stderr file cannot be opened, err stays empty.
    if (FILE* err = fopen(errFile.c_str(), "r")) {
        while ((n = fread(buffer.data(), 1, buffer.size(), err)) > 0)
            run.err.append(buffer.data(), n);
        fclose(err);
    }
    return run;
}

TEST(StoreQuery, PrintsRowsCountsChangesAndReportsFailures)
{
    norvane::testing::FixtureStore fixture("vesko09.mdb", 1);
    norvane::testing::FixtureQuestion q;
    q.id = 4;
    q.marks = {false, true, false, false};
    q.question = "Two\tlines\nhere";
    fixture.addQuestion(1, q);
    fixture.exec("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 4)");

    const ToolRun select = storeQuery(fixture.dir(), "vesko09.mdb",
                                  "SELECT tblRandom.id, rav_exam1.question, rav_exam1.diagram1, rav_exam1.correctanswer2 "
                                  "FROM rav_exam1 INNER JOIN tblRandom ON tblRandom.ID = rav_exam1.ID ;");
    EXPECT_EQ(select.exitCode, 0) << select.err;
    // Headers come back in the table's stored case (tblRandom.ID, RAV_Exam1) and not as the query
    // spelled them. The tab and newline in the question print escaped, so each row stays on one
    // line, and an empty diagram1 prints as an empty field.
    EXPECT_EQ(select.out, "tblRandom.ID\tRAV_Exam1.question\tRAV_Exam1.diagram1\tRAV_Exam1.correctanswer2\n"
                          "4\tTwo\\tlines\\nhere\t\t1\n");

    const ToolRun reset = storeQuery(fixture.dir(), "vesko09.mdb",
                                 "UPDATE RAV_Exam1 SET RAV_Exam1.correctanswer1 = No,  RAV_Exam1.correctanswer2 = No,  "
                                 "RAV_Exam1.correctanswer3 = No,  RAV_Exam1.correctanswer4 = No;");
    EXPECT_EQ(reset.exitCode, 0) << reset.err;
    // For a change the tool prints the number of rows changed, here 1.
    EXPECT_EQ(reset.out, "1\n");
    // The Access-style No has to be stored as 0, so no row is left with correctanswer2 set.
    EXPECT_EQ(fixture.count("SELECT count(*) FROM RAV_Exam1 WHERE correctanswer2 = 1"), 0);

    const ToolRun bad = storeQuery(fixture.dir(), "vesko09.mdb", "delete * from nosuch;");
    EXPECT_NE(bad.exitCode, 0);
    // A failure message names both the store file and the statement.
    EXPECT_NE(bad.err.find("vesko09.mdb"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("delete * from nosuch;"), std::string::npos) << bad.err;

    const ToolRun missing = storeQuery(fixture.dir(), "quon09.mdb", "select * from cat");
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.err.find("quon09.mdb"), std::string::npos) << missing.err;
    // Querying a store that does not exist must not create it.
    EXPECT_FALSE(std::filesystem::exists(fixture.dir() / "quon09.mdb"));
}

} // namespace
