// The bank source writer and reader: what is written reads back the same, every shipped bank
// reads, and untrusted names never place a file outside the chosen folder.
#include "interchange/BankYaml.h"

#include "tests/interchange/BankEquality.h"
#include "tests/interchange/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace norvane::interchange {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// multipleAnswer follows the number of keys, so any two or more correct positions make a
// multiple-answer question. id, where and line keep their defaults.
Question question(const std::string& category, std::string stem, std::vector<std::string> answers,
                  std::vector<int> correct)
{
    Question q;
    q.category = category;
    q.stem = std::move(stem);
    q.answers = std::move(answers);
    q.correct = std::move(correct);
    q.multipleAnswer = q.correct.size() > 1;
    return q;
}

// Reads in binary mode, so the comparison sees the exact bytes with no line-end translation.
std::string fileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BankYaml, WritesAndReadsBackEveryCharacter)
{
    Bank bank;
    bank.name = "imported quiz";
    // Many entries are text that YAML would read as something else if written plain: null,
    // booleans, numbers, indicators, comment marks, edge spaces, control characters and a line
    // separator.
    const std::vector<std::string> tricky = {
        "plain words", "null", "~", "yes", "12", "0x1F", "- a dash", "key: value", "# not a comment",
        "  leading and trailing  ", "two\nlines\n", "tab\there", "quote \" and 'single'", "back\\slash",
        "<b>not markup</b> & more", "Καλημέρα κόσμε", "日本語の質問", "emoji 🙂", "[1, 2]", "{a: b}", "*star",
        "&anchor", "!tag", "%percent", "@at", "`tick`", "|pipe", ">fold", "a\x01control", "line\u2028sep"};
    // Takes the strings in pairs: tricky[k] becomes the stem and tricky[k+1] the first answer. The
    // 30 entries give 15 questions. Categories alternate because k runs 0, 2, 4 and so on: k=0 and
    // k=4 get "Net: basics", k=2 gets "Диски". The explanation mirrors from the end, so k=0 takes
    // tricky[29].
    for (size_t k = 0; k + 1 < tricky.size(); k += 2) {
        Question q = question(k % 4 == 0 ? "Net: basics" : "Диски", tricky[k], {tricky[k + 1], "b", "c"}, {2});
        q.explanation = tricky[tricky.size() - 1 - k];
        bank.questions.push_back(q);
    }
    Question withPicture = question("Net: basics", "Refer to the exhibit.", {"a", "b", "c", "d"}, {1, 4});
    // The name climbs out of the folder and holds a space. The bytes contain a NUL, so the length
    // 6 is given explicitly.
    withPicture.picture = Picture{"../../evil name.png", std::string("\x89PNG\0\x01", 6)};
    bank.questions.push_back(withPicture);
    withPicture.picture->name = "other.png"; // the same bytes: one file
    bank.questions.push_back(withPicture);
    // Different bytes under the name the first picture is cleaned to, so the writer must pick a
    // second name: "evil_name-2.png" below.
    withPicture.picture = Picture{"evil_name.png", "different bytes"};
    bank.questions.push_back(withPicture);
    for (size_t k = 0; k < bank.questions.size(); ++k)
        bank.questions[k].id = static_cast<long long>(k) + 1;

    TempFolder temp;
    const fs::path out = temp.path() / "out";
    // The target folder does not exist yet, which the writer accepts.
    const auto files = writeBankSources({bank}, out);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "imported_quiz.yaml");
    // Categories appear in first-use order. Only "Net: basics" is quoted, since unquoted its colon
    // and space would read as a mapping key.
    EXPECT_EQ(fileText(out / "categories.yaml"), "categories:\n  - \"Net: basics\"\n  - Диски\n");
    std::vector<std::string> exhibits;
    for (const auto& entry : fs::directory_iterator(out / "exhibits"))
        exhibits.push_back(entry.path().filename().string());
    std::sort(exhibits.begin(), exhibits.end());
    EXPECT_EQ(exhibits, (std::vector<std::string>{"evil_name-2.png", "evil_name.png"}));
    // The "../../" in the first picture's name must not have placed a file above the output
    // folder.
    EXPECT_FALSE(fs::exists(temp.path() / "evil name.png"));

    const Bank back = readBankSource(files[0]);
    EXPECT_EQ(back.categories, (std::vector<std::string>{"Net: basics", "Диски"}));
    // Default Keep: categories, explanations and picture bytes must all survive the round trip.
    testing::expectSameQuestions(bank.questions, back.questions);
}

TEST(BankYaml, RefusesAFolderThatIsNotNewOrEmptyAndALinkedOne)
{
    TempFolder temp;
    // A folder holding any file is refused.
    std::ofstream(temp.path() / "already.txt") << "x";
    EXPECT_THROW(writeBankSources({}, temp.path()), std::runtime_error);
    fs::create_directories(temp.path() / "elsewhere");
    fs::create_directory_symlink(temp.path() / "elsewhere", temp.path() / "link");
    // The link points at an empty folder, yet it is refused, and nothing may be written through
    // it.
    EXPECT_THROW(writeBankSources({}, temp.path() / "link"), std::runtime_error);
    EXPECT_TRUE(fs::is_empty(temp.path() / "elsewhere"));
}

TEST(BankYaml, ReadsEveryShippedBankWithItsSubjectsCategories)
{
    for (const char* subject : {"os", "hardware"})
        for (const char* file : {"bank1.yaml", "bank2.yaml", "bank3.yaml", "demo.yaml"}) {
            SCOPED_TRACE(std::string(subject) + "/" + file);
            const Bank bank = readBankSource(fs::path(NORVANE_BANKS_DIR) / subject / file);
            EXPECT_GE(bank.categories.size(), 1u);
            EXPECT_GE(bank.questions.size(), 10u);
            for (const Question& q : bank.questions) {
                EXPECT_EQ(q.answers.size(), 4u);
                if (q.picture) {
                    // Pictures in the shipped banks are expected to be SVG text.
                    EXPECT_NE(q.picture->bytes.find("<svg"), std::string::npos);
                }
            }
        }
}

TEST(BankYaml, RefusesSourcesWithTheirLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"questions:\n  - id: 1\n    category: 5\n    type: single_answer\n    question: q\n"
         "    answers: [a, b]\n    correct: [1]\n",
         "bank.yaml:3: category 5 is not in categories.yaml"},
        {"questions:\n  - id: 1\n    category: 0\n    type: single_answer\n    question: q\n"
         "    answers: [a, b]\n    correct: [3]\n",
         "bank.yaml:7: correct position 3 names no answer"},
        {"questions:\n  - id: 1\n    category: 0\n    type: single_answer\n    question: q\n"
         "    answers: [a, b]\n    correct: [1]\n    exhibit: ../../etc/passwd\n",
         "bank.yaml:8: exhibit \"../../etc/passwd\" is not a path inside"},
        {"questions:\n  - id: 1\n    category: 0\n    type: single_answer\n    question: q\n"
         "    answers: [a, b, c, d, e]\n    correct: [1]\n",
         "bank.yaml:6: the question needs a list of two to four"},
        {"questions: [\n", "bank.yaml:2: not valid YAML"},
    };
    for (const auto& [text, expected] : cases) {
        // A fresh folder per case keeps one case's files from leaking into the next.
        TempFolder temp;
        std::ofstream(temp.path() / "categories.yaml") << "categories: [Only]\n";
        std::ofstream(temp.path() / "bank.yaml") << text;
        // No throw records a failure. A BankSourceError passes only if its message contains the
        // expected piece. Any other exception type escapes and fails the test.
        try {
            readBankSource(temp.path() / "bank.yaml");
            ADD_FAILURE() << "read: " << text;
        } catch (const BankSourceError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace norvane::interchange
