// The store compiler on small fixture sources: what a good source becomes in the store, and
// every kind of faulty source refused with a message that points at the fault.
#include "tests/banks/BankSourceTree.h"
#include "tests/banks/StoreRows.h"
#include "tools/bank-compiler/Compiler.h"
#include "tools/bank-compiler/NearDuplicates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// written is compileEdition's result; diagnostics gathers every warning and error of that one
// compile.
struct Compiled {
    bool written = false;
    tools::Diagnostics diagnostics;
};

// The GUI application is ensured before every compile. Each call builds the request for the named
// edition of the given fixture tree.
Compiled compile(const BankSourceTree& tree, const std::string& edition)
{
    ensureGuiApplication();
    Compiled result;
    result.written = tools::compileEdition(tree.request(edition), result.diagnostics);
    return result;
}

// A good tree must build with no diagnostics at all, not even warnings.
TEST(BankCompiler, GoodSourcesBecomeWorkingAndKeyTablesInAscendingIdOrder)
{
    BankSourceTree tree;
    const Compiled compiled = compile(tree, "mini");
    ASSERT_TRUE(compiled.written) << compiled.diagnostics.text();
    EXPECT_TRUE(compiled.diagnostics.entries().empty()) << compiled.diagnostics.text();

    // The store is named after the edition, mini.mdb, in the tree's output folder.
    const StoreRows store(tree.out() / "mini.mdb");
    // Bank 1 is written 7, 2, 5 in its source; stored order must run by ID.
    EXPECT_EQ(store.rows("SELECT ID, correctanswer1, correctanswer2, correctanswer3, correctanswer4, catid, cat_desc,"
                         " question_type, diagram1 FROM RAV_Exam1 ORDER BY rowid"),
              (Rows{{"2", "0", "0", "0", "0", "1", "Beta", "multiple_answer", "NULL"},
                    {"5", "0", "0", "0", "0", "0", "Alpha", "single_answer", "NULL"},
                    {"7", "0", "0", "0", "0", "0", "Alpha", "single_answer", "exhibits/chart.png"}}));
    // The key table RAV_Exam11 holds the real correct flags, while the working table RAV_Exam1
    // holds zeros in all four. For example, ID 2 keyed 1 and 2 reads 1, 1, 0, 0 here. Category
    // index 0 is Alpha and 1 is Beta, and a question without an exhibit stores NULL in diagram1.
    EXPECT_EQ(store.rows("SELECT ID, correctanswer1, correctanswer2, correctanswer3, correctanswer4, question_type,"
                         " diagram1 FROM RAV_Exam11 ORDER BY rowid"),
              (Rows{{"2", "1", "1", "0", "0", "multiple_answer", "NULL"},
                    {"5", "0", "0", "1", "0", "single_answer", "NULL"},
                    {"7", "1", "0", "0", "0", "single_answer", "exhibits/chart.png"}}));
    // Texts are the same in both tables; a folded question reads as one line.
    const Rows expected7{{"Which tool lists the files of a folder? Refer to the exhibit.", "ls", "cat", "rm", "cp",
                          "ls lists the entries of a folder; cat prints files, rm removes them and cp copies them."}};
    // The same ID must carry identical texts in the working table and the key table.
    EXPECT_EQ(store.rows("SELECT question, answer1, answer2, answer3, answer4, explanation FROM RAV_Exam1 WHERE ID = 7"),
              expected7);
    EXPECT_EQ(store.rows("SELECT question, answer1, answer2, answer3, answer4, explanation FROM RAV_Exam11 WHERE ID = 7"),
              expected7);
    // Bank 2's key table is RAV_Exam22. ID 3, the multiple-answer question, keys all four
    // positions.
    EXPECT_EQ(store.rows("SELECT ID, correctanswer1, correctanswer2, correctanswer3, correctanswer4 FROM RAV_Exam22"
                         " ORDER BY rowid"),
              (Rows{{"1", "0", "1", "0", "0"}, {"2", "1", "0", "0", "0"}, {"3", "1", "1", "1", "1"}}));
    // The working table of bank 2 must hold no nonzero key flag.
    EXPECT_EQ(store.number("SELECT count(*) FROM RAV_Exam2 WHERE correctanswer1 + correctanswer2 + correctanswer3"
                           " + correctanswer4 <> 0"),
              0);
    // mini has two banks, so no third pair of tables is made.
    EXPECT_FALSE(store.hasTable("RAV_Exam3"));

    // sl_no counts categories from 1, while catid counts from 0: catid 1 and sl_no 2 both name
    // Beta.
    EXPECT_EQ(store.rows("SELECT sl_no, cat_desc FROM cat ORDER BY rowid"), (Rows{{"1", "Alpha"}, {"2", "Beta"}}));
    // One row copied from the edition's test information, with number_of_questions kept as "3".
    EXPECT_EQ(store.rows("SELECT * FROM \"Test Information\""),
              (Rows{{"Mini Practice Exam", "Norvane", "Copyright 2026 Norvane", "Two exams of three questions.",
                     "A practice tool, provided as is.", "3"}}));
    // The three tables must exist, or the query fails, and must start empty.
    EXPECT_EQ(store.number("SELECT (SELECT count(*) FROM tblRandom) + (SELECT count(*) FROM showans)"
                           " + (SELECT count(*) FROM cat_scores)"),
              0);

    // The exhibit lies where diagram1 points, relative to the run folder.
    EXPECT_TRUE(fs::is_regular_file(tree.out() / "exhibits" / "chart.png"));
    // After a successful build no store remains under the .partial name.
    EXPECT_FALSE(fs::exists(tree.out() / "mini.mdb.partial"));
}

// demo.yaml lists IDs 7 then 2, yet the stored order is 2, 7. Demo tables are ordered by ID, not
// by the list.
TEST(BankCompiler, DemoBankTakesTheChosenQuestionsOfItsSourceBank)
{
    BankSourceTree tree;
    const Compiled compiled = compile(tree, "mini_demo");
    ASSERT_TRUE(compiled.written) << compiled.diagnostics.text();

    const StoreRows store(tree.out() / "mini_demo.mdb");
    EXPECT_EQ(store.rows("SELECT ID, correctanswer1, correctanswer2, correctanswer3, correctanswer4, diagram1"
                         " FROM RAV_Exam11 ORDER BY rowid"),
              (Rows{{"2", "1", "1", "0", "0", "NULL"}, {"7", "1", "0", "0", "0", "exhibits/chart.png"}}));
    EXPECT_EQ(store.column("SELECT ID FROM RAV_Exam1 ORDER BY rowid"), (std::vector<std::string>{"2", "7"}));
    // The demo edition has a single bank, so there is no second table.
    EXPECT_FALSE(store.hasTable("RAV_Exam2"));
    // number_of_questions follows the demo's exam size, 2, not the 3 of the edition it draws from.
    EXPECT_EQ(store.column("SELECT number_of_questions FROM \"Test Information\""), std::vector<std::string>{"2"});
}

// The earlier "store" is plain text. The refused compile must neither read, replace nor remove it.
TEST(BankCompiler, RefusedSourcesLeaveAnEarlierStoreAsItWas)
{
    BankSourceTree tree;
    // The output folder is created first so the earlier file can be written into it.
    fs::create_directories(tree.out());
    std::ofstream(tree.out() / "mini.mdb") << "the earlier store";
    tree.replace("mini/bank1.yaml", "correct: [3]", "correct: []");

    // An empty correct list is an error, so nothing is written.
    EXPECT_FALSE(compile(tree, "mini").written);
    std::ifstream in(tree.out() / "mini.mdb");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "the earlier store");
    EXPECT_FALSE(fs::exists(tree.out() / "mini.mdb.partial"));
}

// Exhibits wait under staged names until the store is in place: a build whose store cannot be
// written leaves the earlier pictures (and no staged ones) beside the earlier store.
TEST(BankCompiler, ExhibitsMoveIntoPlaceOnlyWithTheStore)
{
    // The earlier picture is a 19-byte text, so any replacement by a rendered picture would show
    // in its content.
    BankSourceTree tree;
    fs::create_directories(tree.out() / "exhibits");
    std::ofstream(tree.out() / "exhibits" / "chart.png") << "the earlier picture";
    fs::create_directories(tree.out() / "mini.mdb"); // the store's name is taken: the move fails
    std::ofstream(tree.out() / "mini.mdb" / "keep") << "x";

    EXPECT_FALSE(compile(tree, "mini").written);
    std::ifstream in(tree.out() / "exhibits" / "chart.png");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "the earlier picture");
    // Every entry left in exhibits must be chart.png, so no staged file survives the failed build.
    for (const auto& entry : fs::directory_iterator(tree.out() / "exhibits"))
        EXPECT_EQ(entry.path().filename(), "chart.png") << "nothing staged is left behind";

    // With the blocking folder gone, the same tree builds. The picture then grows past 100 bytes,
    // which the 19-byte earlier text could not reach.
    fs::remove_all(tree.out() / "mini.mdb");
    EXPECT_TRUE(compile(tree, "mini").written);
    EXPECT_GT(fs::file_size(tree.out() / "exhibits" / "chart.png"), 100u) << "the new picture, once the store is in place";
}

// Texts longer than their box are built, with a warning; lengths count characters, not bytes.
TEST(BankCompiler, OverlongTextsWarnButStillBuild)
{
    BankSourceTree tree;
    std::string accented; // 600 characters, 1200 bytes: fits
    for (int i = 0; i < 600; ++i)
        accented += "\xC3\xA9";
    // 600 two-byte characters sit exactly at the question limit. A byte count would read 1200 and
    // add a fourth warning, failing the count below.
    tree.replace("mini/bank2.yaml", "question: \"First?\"", "question: " + accented);
    // 601, 201 and 901 characters each exceed their limits by one, so the question, answer and
    // explanation limits are 600, 200 and 900.
    tree.replace("mini/bank1.yaml", "question: Which command removes a file?", "question: " + std::string(601, 'q'));
    tree.replace("mini/bank1.yaml", "answers: [ls, cat, rm, cp]", "answers: [ls, " + std::string(201, 'a') + ", rm, cp]");
    tree.replace("mini/bank1.yaml", "explanation: rm removes files.", "explanation: " + std::string(901, 'e'));
    // 900 characters is exactly the explanation limit, so this text produces no warning.
    tree.replace("mini/bank2.yaml", "explanation: Because b.", "explanation: " + std::string(900, 'e'));

    const Compiled compiled = compile(tree, "mini");
    EXPECT_TRUE(compiled.written) << compiled.diagnostics.text();
    const std::string text = compiled.diagnostics.text();
    EXPECT_NE(text.find("bank1.yaml:28: warning: question 5: the question text has 601 characters"), std::string::npos)
        << text;
    EXPECT_NE(text.find("question 5: answer 2 has 201 characters"), std::string::npos) << text;
    EXPECT_NE(text.find("question 5: the explanation has 901 characters"), std::string::npos) << text;
    // Exactly three: the two texts at their limits add nothing.
    EXPECT_EQ(compiled.diagnostics.entries().size(), 3U) << text;
}

// A question that asks again what another one of the subject asks, with the same key, is
// built with a warning naming both places; a question sharing only its key is not.
TEST(BankCompiler, NearDuplicatesWarnWithBothPlacesButStillBuild)
{
    // Bank 2's question 1 now asks what bank 1's question 5 asks and keys rm. It sits at position
    // 2 here and position 3 there, so "same key" compares the answer's text, not its position.
    BankSourceTree tree;
    tree.replace("mini/bank2.yaml", "question: \"First?\", answers: [a, b, c, d], correct: [2]",
                 "question: \"Which command removes a file from a folder?\", answers: [cp, rm, ls, cat], correct: [2]");
    tree.replace("mini/bank2.yaml", "question: \"Second?\", answers: [a, b, c, d], correct: [1]",
                 "question: \"Which command prints a log file to the screen?\", answers: [ls, rm, cat, cp], correct: [1]");

    const Compiled compiled = compile(tree, "mini");
    EXPECT_TRUE(compiled.written) << compiled.diagnostics.text();
    const std::string text = compiled.diagnostics.text();
    // The warning sits on bank 2's question 1. It names bank 1's question 5 by the line where that
    // question starts, 25, rather than its text line, 28.
    EXPECT_NE(text.find("bank2.yaml:2: warning: question 1: is very like question 5 at "), std::string::npos) << text;
    EXPECT_NE(text.find("bank1.yaml:25 (question texts "), std::string::npos) << text;
    // Question 2 keys ls like bank 1's question 7, but asks another thing.
    EXPECT_EQ(compiled.diagnostics.entries().size(), 1U) << text;
}

// The same scenario with its key in other words shares too few plain words to be caught, but the
// rare words it shares (an address, a host name) give it away.
TEST(BankCompiler, RepeatInOtherWordsWarnsThroughItsRareWords)
{
    // The two keys, "DNS fails" and "Name resolution (DNS)", are worded differently, so only the
    // shared rare words can link the questions.
    BankSourceTree tree;
    tree.replace("mini/bank2.yaml", "question: \"First?\", answers: [a, b, c, d], correct: [2]",
                 "question: \"Why does ping 8.8.8.8 work while ping www.example.com fails?\", answers: [Gateway, DNS fails,"
                 " Cable, Firewall], correct: [2]");
    tree.replace("mini/bank2.yaml", "question: \"Second?\", answers: [a, b, c, d], correct: [1]",
                 "question: \"ping www.example.com fails, but ping 8.8.8.8 works. What is wrong?\", answers: [Name"
                 " resolution (DNS), Routing, Cabling, Filtering], correct: [1]");

    const Compiled compiled = compile(tree, "mini");
    EXPECT_TRUE(compiled.written) << compiled.diagnostics.text();
    const std::string text = compiled.diagnostics.text();
    EXPECT_NE(text.find("bank2.yaml:3: warning: question 2: is very like question 1 at "), std::string::npos) << text;
    // The message reports how alike the keyed answers are as a percentage, alongside the shared
    // rare words.
    EXPECT_NE(text.find("keyed answers 25% alike, rare words "), std::string::npos) << text;
    EXPECT_EQ(compiled.diagnostics.entries().size(), 1U) << text;
}

// Words are lowercased, common words such as "the", "and", "of" and "were" are dropped, and
// endings are cut ("modules" to "module", "reseating" to "reseat"). Dotted numbers, options and
// rooted paths such as "-u", "/r" and "/etc" stay whole. A hyphen or backslash splits a word, so
// "Wi-Fi" gives "wi" and "fi".
TEST(BankCompiler, MeaningfulWordsKeepNumbersAndOptionsWholeAndDropEndings)
{
    using Words = std::set<std::string>;
    const struct {
        const char* text;
        Words words;
    } cases[] = {
        {"Ping 8.8.8.8 and check the 802.11ax link.", {"ping", "8.8.8.8", "check", "802.11ax", "link"}},
        {"Run journalctl -u cups, then chkdsk /r.", {"run", "journalctl", "-u", "cups", "chkdsk", "/r"}},
        {"Wi-Fi, /etc/fstab and C:\\Windows", {"wi", "fi", "/etc", "fstab", "c", "window"}},
        {"The modules were seated; reseating drives", {"module", "seat", "reseat", "drive"}},
        {"The process status of 3.2 GB", {"process", "status", "3.2", "gb"}},
    };
    // On a mismatch the source text is printed beside the two sets.
    for (const auto& c : cases)
        EXPECT_EQ(tools::meaningfulWords(c.text), c.words) << c.text;
}

// Bank 2's multiple-answer question, the line the key-pattern rows add their questions after.
const std::string kBank2Third =
    "  - {id: 3, category: 0, type: multiple_answer, question: \"Third? Choose all that apply.\", answers: [a, b, c, d],"
    " correct: [1, 2, 3, 4], explanation: All four.}\n";

// Bank 2's third question followed by one more question for each key, IDs from 10: enough
// questions of a kind for the key-position limits to apply.
std::string withKeyedQuestions(const std::string& type, const std::vector<std::string>& keys)
{
    // The output begins with kBank2Third, so swapping that line for the result keeps question 3
    // and appends the rest. A key such as "1, 2" goes into the brackets as written, giving
    // correct: [1, 2].
    std::string text = kBank2Third;
    int id = 10;
    for (const std::string& key : keys) {
        text += "  - {id: " + std::to_string(id) + ", category: 0, type: " + type + ", question: \"Question "
                + std::to_string(id) + "?\", answers: [a, b, c, d], correct: [" + key + "], explanation: As keyed.}\n";
        ++id;
    }
    return text;
}

// With bank 2's two single-answer questions (keys 2 and 1): 11, five of them keyed 1.
const std::string kSinglesMostlyFirst =
    withKeyedQuestions("single_answer", {"1", "1", "1", "1", "2", "3", "4", "3", "4"});
// With bank 2's [1, 2, 3, 4]: 10 multiple-answer questions, 7 of them keying answer 1.
const std::string kMultiplesMostlyFirst = withKeyedQuestions(
    "multiple_answer", {"1, 2", "1, 3", "1, 4", "1, 2", "1, 3", "1, 4", "2, 3", "2, 4", "3, 4"});
// 10 multiple-answer questions, 4 of them keyed 3 and 4.
const std::string kMultiplesOnePairOften = withKeyedQuestions(
    "multiple_answer", {"4, 3", "3, 4", "3, 4", "3, 4", "1, 2", "1, 3", "1, 4", "2, 3", "2, 4"});
// Nine two-answer questions, none keyed 1 and 2.
const std::string kMultiplesPairMissing = withKeyedQuestions(
    "multiple_answer", {"1, 3", "1, 4", "2, 3", "2, 4", "3, 4", "1, 3", "1, 4", "2, 3", "2, 4"});

// Bank 2's third question followed by nine single-answer questions (IDs from 10) keyed 1, 2, 3,
// 4, 1, 2, 3, 4, 3, so that no position crowds: in the first `longer` of them the key is longer
// than each distractor, in the next `tied` it is as long as the longest one, in the rest all four
// answers are alike.
std::string withLongKeys(int longer, int tied)
{
    // Keys are 1-based positions. Each position keys at most three of the nine, and bank 2's own
    // single-answer keys 1 and 2 bring positions 1 and 2 to three as well.
    const int keys[] = {1, 2, 3, 4, 1, 2, 3, 4, 3};
    std::string text = kBank2Third;
    for (int n = 0; n < 9; ++n) {
        std::string answers[] = {"aa", "bb", "cc", "dd"};
        // The answers array is 0-based, hence the minus one.
        const int key = keys[n] - 1;
        // "the key" has seven characters against the distractors' two, so the key is strictly the
        // longest.
        if (n < longer)
            answers[key] = "the key";
        else if (n < longer + tied) {
            // The next position, wrapping from 3 to 0, gets "not key", also seven characters, so
            // the key ties for longest instead of leading.
            answers[key] = "the key";
            answers[(key + 1) % 4] = "not key";
        }
        text += "  - {id: " + std::to_string(10 + n) + ", category: 0, type: single_answer, question: \"Question "
                + std::to_string(10 + n) + "?\", answers: [" + answers[0] + ", " + answers[1] + ", " + answers[2] + ", "
                + answers[3] + "], correct: [" + std::to_string(keys[n]) + "], explanation: As keyed.}\n";
    }
    return text;
}

// With bank 2's two single-answer questions: 11, the key the longest answer in four.
const std::string kKeysOftenLongest = withLongKeys(4, 0);

// Three keys of 11 longer than their distractors is within 35%; a key only as long as the longest
// distractor gives no cue and does not count. (The bank is refused for its size alone.)
TEST(BankCompiler, KeysLongestUpToTheLimitOrTiedPassTheLengthCheck)
{
    BankSourceTree tree;
    // Here 3 of 11 single-answer keys are strictly longest, at the limit of 3 the refusal rows
    // give for 35% of 11. The 5 tied keys add nothing.
    tree.replace("mini/bank2.yaml", kBank2Third, withLongKeys(3, 5));
    const std::string text = compile(tree, "mini").diagnostics.text();
    EXPECT_NE(text.find("the bank holds 12 questions"), std::string::npos) << text;
    // The length check must say nothing, even though the compile fails for another reason.
    EXPECT_EQ(text.find("the key is longer"), std::string::npos) << text;
}

// One way to break a good tree: in file, relative to the tree, the text from becomes to, then
// edition is compiled.
struct Refusal {
    const char* name;
    const char* edition;
    const char* file;
    const char* from;
    const char* to;
    const char* message; // a fragment of the error the compiler must give
};

// gtest prints a parameter through this operator, so a failing row shows its name rather than raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Refusal& r)
{
    return out << r.name;
}

// Each row makes one edit to sources that otherwise build. In the key-spread rows the limits round
// down: 35% of 11 is 3.85, so 3 is allowed and 5 refused; 60% of 10 is 6, so 7 is refused; 25% of
// 10 is 2.5, so 2 is allowed and 4 refused. "4, 3" counts as the same pair as "3, 4". The pair
// check counts only two-answer questions, nine here, leaving out bank 2's four-key question.
const Refusal kRefusals[] = {
    {"DuplicateId", "mini", "mini/bank1.yaml", "id: 5", "id: 7",
     "bank1.yaml:25: error: question 7: the ID appears twice in the bank (first at"},
    {"ZeroId", "mini", "mini/bank1.yaml", "id: 5", "id: 0", "bank1.yaml:25: error: question 0: the ID must be positive"},
    {"NegativeId", "mini", "mini/bank1.yaml", "id: 5", "id: -5", "question -5: the ID must be positive"},
    {"IdNotANumber", "mini", "mini/bank1.yaml", "id: 5", "id: five", "bank1.yaml:25: error: 'id' must be a whole number"},
    {"BankSmallerThanAnExam", "mini", "mini/bank2.yaml",
     "  - {id: 3, category: 0, type: multiple_answer, question: \"Third? Choose all that apply.\", answers: [a, b, c, d],"
     " correct: [1, 2, 3, 4], explanation: All four.}\n",
     "", "bank2.yaml:1: error: the bank holds 2 questions; an exam of mini draws 3"},
    {"DemoBankSmallerThanAnExam", "mini_demo", "mini/demo.yaml", "ids: [7, 2]", "ids: [7]",
     "demo.yaml:2: error: the bank holds 1 questions; an exam of mini_demo draws 2"},
    {"NoCategories", "mini", "mini/categories.yaml", "[Alpha, Beta]", "[]", "there are 0 categories; a subject needs 1 to 10"},
    {"ElevenCategories", "mini", "mini/categories.yaml", "[Alpha, Beta]", "[Alpha, Beta, c, d, e, f, g, h, i, j, k]",
     "there are 11 categories; a subject needs 1 to 10"},
    {"CategoryWithoutQuestionInABank", "mini", "mini/bank2.yaml", "id: 2, category: 1", "id: 2, category: 0",
     "bank2.yaml:1: error: category 1 (Beta) has no question in this bank"},
    {"CategoryNamesNoRow", "mini", "mini/bank1.yaml", "category: 1", "category: 2",
     "bank1.yaml:19: error: question 2: category 2 names no row of"},
    {"SingleAnswerWithTwoCorrect", "mini", "mini/bank1.yaml", "correct: [3]", "correct: [3, 4]",
     "bank1.yaml:30: error: question 5: a single_answer question needs exactly one correct answer, not 2"},
    {"NoCorrectAnswer", "mini", "mini/bank1.yaml", "correct: [1, 2]", "correct: []",
     "bank1.yaml:23: error: question 2: the question has no correct answer"},
    {"CorrectPositionAboveFour", "mini", "mini/bank1.yaml", "correct: [1, 2]", "correct: [1, 5]",
     "question 2: correct answer position 5 is outside 1..4"},
    {"CorrectPositionZero", "mini", "mini/bank1.yaml", "correct: [3]", "correct: [0]",
     "question 5: correct answer position 0 is outside 1..4"},
    {"CorrectPositionTwice", "mini", "mini/bank1.yaml", "correct: [1, 2]", "correct: [2, 2]",
     "question 2: 'correct' lists answer 2 twice"},
    {"OneAnswer", "mini", "mini/bank1.yaml", "[ext4, NTFS, HTTP, SMTP]", "[ext4]",
     "bank1.yaml:22: error: question 2: the question has 1 answer; it needs two to four (the windows show four at most)"},
    {"FiveAnswers", "mini", "mini/bank1.yaml", "      - cp\n", "      - cp\n      - mv\n",
     "question 7: the question has 5 answers; it needs two to four (the windows show four at most)"},
    {"KeyBeyondTwoAnswers", "mini", "mini/bank1.yaml", "[ls, cat, rm, cp]", "[ls, cat]",
     "bank1.yaml:30: error: question 5: correct answer position 3 is outside 1..2"},
    {"EmptyQuestion", "mini", "mini/bank1.yaml", "question: Which command removes a file?", "question: \"  \"",
     "bank1.yaml:28: error: question 5: the question text is empty"},
    {"EmptyAnswer", "mini", "mini/bank1.yaml", "      - cat\n", "      - \"\"\n",
     "bank1.yaml:11: error: question 7: answer 2 is empty"},
    {"EmptyExplanation", "mini", "mini/bank1.yaml", "explanation: rm removes files.", "explanation:",
     "question 5: the explanation is empty"},
    {"UnknownType", "mini", "mini/bank1.yaml", "type: multiple_answer", "type: multi_answer",
     "bank1.yaml:20: error: question 2: unknown type 'multi_answer' (single_answer or multiple_answer)"},
    {"MissingField", "mini", "mini/bank1.yaml", "    type: multiple_answer\n", "", "question 2: the question has no 'type'"},
    {"MisspeltField", "mini", "mini/bank1.yaml", "explanation: rm removes files.", "explaination: rm removes files.",
     "bank1.yaml:31: error: question 5: unknown field 'explaination'"},
    {"RepeatedField", "mini", "mini/bank1.yaml", "correct: [3]", "correct: [3]\n    correct: [2]",
     "question 5: the field 'correct' appears twice"},
    {"ExhibitMissing", "mini", "mini/bank1.yaml", "exhibits/chart.svg", "exhibits/graph.svg",
     "bank1.yaml:17: error: question 7: the exhibit "},
    {"ExhibitDoesNotRender", "mini", "mini/exhibits/chart.svg", "<svg xmlns", "<html xmlns",
     "bank1.yaml:17: error: question 7: the exhibit does not render"},
    {"ExhibitsSharingAStoredName", "mini", "mini/bank2.yaml", "explanation: All four.}",
     "explanation: All four., exhibit: other/chart.svg}", "would be stored as exhibits/chart.png"},
    {"NotYaml", "mini", "mini/bank1.yaml", "correct: [3]", "correct: [3", "bank1.yaml:"},
    {"DemoNamesAbsentQuestion", "mini_demo", "mini/demo.yaml", "ids: [7, 2]", "ids: [7, 9]",
     "demo.yaml:2: error: question 9: 'ids' names a question that bank1.yaml does not hold"},
    {"DemoNamesQuestionTwice", "mini_demo", "mini/demo.yaml", "ids: [7, 2]", "ids: [7, 2, 7]",
     "question 7: 'ids' lists the question twice"},
    {"DemoFromDemo", "mini_demo", "mini/demo.yaml", "from: bank1.yaml", "from: demo.yaml",
     "not another demo bank"},
    {"EmptyTestName", "mini", "editions/mini.yaml", "test_name: Mini Practice Exam", "test_name: \"\"",
     "mini.yaml:4: error: the test information's test_name is empty"},
    {"NumberOfQuestionsDiffers", "mini", "editions/mini.yaml", "number_of_questions: \"3\"", "number_of_questions: \"4\"",
     "number_of_questions is 4; an exam of mini has 3 questions"},
    {"EditionWithTooFewBanks", "mini", "editions/mini.yaml", "[bank1.yaml, bank2.yaml]", "[bank1.yaml]",
     "mini.yaml:2: error: the edition lists 1 banks; mini has 2"},
    {"BankFileMissing", "mini", "editions/mini.yaml", "[bank1.yaml, bank2.yaml]", "[bank1.yaml, bank9.yaml]",
     "bank9.yaml: error: the file does not exist"},
    {"WrongSubject", "mini", "editions/mini.yaml", "subject: mini", "subject: os", "'subject' is os; mini is built from mini"},
    {"SingleKeysCrowdOnePosition", "mini", "mini/bank2.yaml", kBank2Third.c_str(), kSinglesMostlyFirst.c_str(),
     "bank2.yaml:1: error: answer 1 is the key of 5 of the bank's 11 single_answer questions; no position may key more"
     " than 35% (3)"},
    {"MultipleKeysCrowdOnePosition", "mini", "mini/bank2.yaml", kBank2Third.c_str(), kMultiplesMostlyFirst.c_str(),
     "bank2.yaml:1: error: answer 1 is keyed in 7 of the bank's 10 multiple_answer questions; no position may be keyed"
     " in more than 60% (6)"},
    {"MultipleKeysRepeatOnePair", "mini", "mini/bank2.yaml", kBank2Third.c_str(), kMultiplesOnePairOften.c_str(),
     "bank2.yaml:1: error: answers 3 and 4 are the keys of 4 of the bank's 10 multiple_answer questions; no pair may"
     " key more than 25% (2)"},
    {"MultipleKeysNeverPairOneAndTwo", "mini", "mini/bank2.yaml", kBank2Third.c_str(), kMultiplesPairMissing.c_str(),
     "bank2.yaml:1: error: answers 1 and 2 are the keys of none of the bank's 9 two-answer questions; every pair of"
     " positions must occur"},
    {"KeysOftenTheLongestAnswer", "mini", "mini/bank2.yaml", kBank2Third.c_str(), kKeysOftenLongest.c_str(),
     "bank2.yaml:1: error: the key is longer than each other answer in 4 of the bank's 11 single_answer questions; it"
     " may be in no more than 35% (3): trim some of those keys, or give their distractors plausible detail of their"
     " own"},
    // Paths in the sources stay inside banks/.
    {"ExhibitClimbsOut", "mini", "mini/bank1.yaml", "exhibits/chart.svg", "../../secret/chart.svg",
     "bank1.yaml:17: error: question 7: the exhibit path ../../secret/chart.svg must stay inside banks/"},
    {"ExhibitAbsolute", "mini", "mini/bank1.yaml", "exhibits/chart.svg", "/tmp/chart.svg",
     "bank1.yaml:17: error: question 7: the exhibit path /tmp/chart.svg must stay inside banks/"},
    {"BankClimbsOut", "mini", "editions/mini.yaml", "[bank1.yaml, bank2.yaml]", "[bank1.yaml, ../../bank2.yaml]",
     "mini.yaml:2: error: the bank path ../../bank2.yaml must stay inside banks/"},
    {"DemoFromAbsolute", "mini_demo", "mini/demo.yaml", "from: bank1.yaml", "from: /tmp/bank1.yaml",
     "demo.yaml:1: error: the bank path /tmp/bank1.yaml must stay inside banks/"},
};

// An empty fixture, needed only so TEST_P can take each Refusal as its parameter.
class BankCompilerRefusal : public ::testing::TestWithParam<Refusal> {};

// Every row gets a new tree, so no earlier store exists and any .mdb found could only come from
// this compile.
TEST_P(BankCompilerRefusal, NamesTheFaultAndWritesNoStore)
{
    const Refusal& refusal = GetParam();
    BankSourceTree tree;
    tree.replace(refusal.file, refusal.from, refusal.to);

    const Compiled compiled = compile(tree, refusal.edition);
    EXPECT_FALSE(compiled.written);
    // Not being written is not enough; at least one diagnostic must be an error, not only
    // warnings.
    EXPECT_TRUE(compiled.diagnostics.hasErrors());
    const std::string text = compiled.diagnostics.text();
    // On failure, the expected fragment is shown with the whole diagnostic text.
    EXPECT_NE(text.find(refusal.message), std::string::npos) << "expected: " << refusal.message << "\ngot:\n" << text;
    EXPECT_FALSE(fs::exists(tree.out() / (std::string(refusal.edition) + ".mdb")));
}

// Each instance is named after its row, so row names must differ and stay valid gtest names.
INSTANTIATE_TEST_SUITE_P(Sources, BankCompilerRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& row) { return std::string(row.param.name); });

} // namespace
} // namespace norvane::testing
