#pragma once
// Small stores for tests: the programs' layout, built in a temporary folder, with the rows a
// test needs.
#include "tests/support/TempDir.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace norvane::testing {

struct FixtureQuestion {
    long id = 1;
    int catid = 0;
    std::array<bool, 4> key{true, false, false, false};
    std::array<bool, 4> marks{};       // the candidate's flags in the working table
    std::string type = "single_answer";
    std::string diagram;               // empty: no exhibit
    bool inKey = true;                 // false: the key table lacks this question
    std::string question;              // default "Question <id>"
};

class FixtureStore {
public:
    explicit FixtureStore(std::string fileName = "quon09.mdb", int bankCount = 3);

    const std::filesystem::path& dir() const { return dir_.path(); }
    const std::string& fileName() const { return fileName_; }
    std::filesystem::path file() const { return dir_.path() / fileName_; }

    void addQuestion(int bank, const FixtureQuestion& q);
    // Many questions in one transaction.
    void addQuestions(int bank, const std::vector<FixtureQuestion>& questions);
    // Questions with IDs first, first+step, ... in categories cycling over `categories`.
    void addQuestions(int bank, long first, int count, int categories = 1, long step = 1);
    void addCategories(const std::vector<std::string>& descriptions);
    void setTestInformation(const std::array<std::string, 6>& fields);

    // Runs raw SQL on the file (setup and inspection outside the code under test).
    void exec(const std::string& sql) const;
    // First column of every row, as text ("" for null).
    std::vector<std::string> column(const std::string& sql) const;
    long count(const std::string& sql) const;
    // The file's change counter: one more for every write transaction committed to it.
    std::uint32_t changeCounter() const;

private:
    static std::string questionSql(int bank, const FixtureQuestion& q);
    TempDir dir_;
    std::string fileName_;
};

} // namespace norvane::testing
