// The compiler's checks for cues inside items (self-answers, give-aways between items, the clang
// cue) and for the banks' one notation, on the small fixture sources.
#include "tests/banks/BankSourceTree.h"
#include "tools/bank-compiler/Compiler.h"
#include "tools/bank-compiler/ItemCues.h"
#include "tools/bank-compiler/Notation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvane::testing {
namespace {

std::string compileText(const BankSourceTree& tree, bool* written = nullptr)
{
    ensureGuiApplication();
    tools::Diagnostics diagnostics;
    const bool ok = tools::compileEdition(tree.request("mini"), diagnostics);
    if (written)
        *written = ok;
    return diagnostics.text();
}

int lineCount(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

const std::string kFirst = "question: \"First?\", answers: [a, b, c, d], correct: [2]";
const std::string kSecond = "question: \"Second?\", answers: [a, b, c, d], correct: [1]";

// The question text names the only word that sets the key apart: a warning at the question's
// line. A key word that a distractor shares too does not count.
TEST(BankCues, StemHoldingTheKeysDistinctiveWordsWarnsButStillBuilds)
{
    BankSourceTree tree;
    tree.replace("mini/bank2.yaml", kFirst,
                 "question: \"What is the link rate of a SATA 6 Gb/s port?\", answers: [1.5 Gb/s, 6 Gb/s, 3 Gb/s,"
                 " 12 Gb/s], correct: [2]");
    tree.replace("mini/bank2.yaml", kSecond,
                 "question: \"Which lanes carry NVMe drives?\", answers: [PCIe lanes, SATA lanes, SAS lanes, USB lanes],"
                 " correct: [1]");
    bool written = false;
    const std::string text = compileText(tree, &written);
    EXPECT_TRUE(written) << text;
    EXPECT_NE(text.find("bank2.yaml:2: warning: question 1: the question text holds every word that sets answer 2, the"
                        " key, apart from the others (\"6\"): the item answers itself"),
              std::string::npos)
        << text;
    // Question 2's key shares "lanes" with its stem, but "PCIe" sets it apart and the stem lacks it.
    EXPECT_EQ(lineCount(text), 1) << text;
}

// One item's key phrase in another item's question text, or stated inside another item's
// answer, is a give-away; an answer that only offers the same name is not.
TEST(BankCues, KeyPhraseInAnotherItemWarnsAtThatItemsLine)
{
    BankSourceTree tree;
    tree.replace("mini/bank2.yaml", kFirst,
                 "question: \"Which tool finds the patch panel port of a wall jack?\", answers: [A loopback plug,"
                 " A tone generator and probe, A crimper, A punchdown tool], correct: [2]");
    tree.replace("mini/bank2.yaml", kSecond,
                 "question: \"A PC restarts at random. Which tool helps?\", answers: [A memory diagnostic, A"
                 " tone generator and probe to trace the cabling, A loopback plug, A crimper], correct: [1]");
    tree.replace("mini/bank2.yaml", "question: \"Third? Choose all that apply.\"",
                 "question: \"Which file system is on the ext4 volume? Choose all that apply.\"");
    tree.replace("mini/bank1.yaml", "question: Which command removes a file?",
                 "question: Which command removes a file from an ext4 volume?");
    tree.replace("mini/bank1.yaml", "[ext4, NTFS, HTTP, SMTP]", "[ext4, NTFS, A loopback plug, SMTP]");
    const std::string text = compileText(tree);
    EXPECT_NE(text.find("bank2.yaml:3: warning: question 2: answer 2 holds the key of question 1 at "), std::string::npos)
        << text;
    EXPECT_NE(text.find("(\"tone generator and probe\")"), std::string::npos) << text;
    // A single word counts when it is a name such as "ext4"; bank 1's key ext4 stands in question 5.
    EXPECT_NE(text.find("bank1.yaml:28: warning: question 5: the question text holds the key of question 2 at "),
              std::string::npos)
        << text;
    // Another bank is another exam; "A loopback plug" offered as a wrong answer gives nothing away.
    EXPECT_EQ(lineCount(text), 2) << text;
}

// `n` single-answer questions, the first `cued` of them with a key that alone repeats a word of
// the question text; keys spread over the four positions.
std::string singlesWithClang(int n, int cued)
{
    std::string text;
    for (int k = 0; k < n; ++k) {
        const int key = k % 4;
        std::string answers[] = {"red " + std::to_string(k), "green " + std::to_string(k), "blue " + std::to_string(k),
                                 "gray " + std::to_string(k)};
        std::string question = "Which color fits item " + std::to_string(k) + "?";
        if (k < cued) {
            answers[key] = "printer " + std::to_string(k);
            question = "Which printer fits item " + std::to_string(k) + "?";
        }
        text += "  - {id: " + std::to_string(100 + k) + ", category: 0, type: single_answer, question: \"" + question
                + "\", answers: [" + answers[0] + ", " + answers[1] + ", " + answers[2] + ", " + answers[3]
                + "], correct: [" + std::to_string(key + 1) + "], explanation: As keyed.}\n";
    }
    return text;
}

TEST(BankCues, ClangCueIsRefusedOnlyAboveAFifthOfABanksSingleAnswerItems)
{
    const std::string third =
        "  - {id: 3, category: 0, type: multiple_answer, question: \"Third? Choose all that apply.\", answers: [a, b, c,"
        " d], correct: [1, 2, 3, 4], explanation: All four.}\n";
    const struct {
        int singles;
        int cued;
        bool refused;
    } cases[] = {
        {20, 4, false}, // with bank 2's two: 4 of 22
        {20, 5, true},  // 5 of 22, above 20% (4)
        {10, 4, false}, // 12 single-answer questions: too few for a share
    };
    for (const auto& c : cases) {
        BankSourceTree tree;
        tree.replace("mini/bank2.yaml", third, third + singlesWithClang(c.singles, c.cued));
        const std::string text = compileText(tree);
        const std::string message = "bank2.yaml:1: error: the key alone repeats a word of the question text in "
                                    + std::to_string(c.cued) + " of the bank's " + std::to_string(c.singles + 2)
                                    + " single_answer questions; it may in no more than 20% (4)";
        EXPECT_EQ(text.find(message) != std::string::npos, c.refused) << c.singles << "/" << c.cued << "\n" << text;
        if (c.refused) {
            EXPECT_NE(text.find("in 100 (\"printer\"), 101 (\"printer\")"), std::string::npos) << text;
        }
    }
}

TEST(BankCues, ClangWordsAreLongSharedWordsNoDistractorHolds)
{
    tools::QuestionSource q;
    q.type.value = tools::kSingleAnswer;
    q.question.value = "Which setting makes the laptop sleep when the lid closes?";
    q.answers = {{"Lid close action: Sleep"}, {"Sleep timeout"}, {"Screen timeout"}, {"Fast Startup"}};
    q.correct = {{1}};
    // "lid" is too short, "sleep" is shared with a distractor, "close" and "closes" are one word.
    EXPECT_EQ(tools::clangWords(q), (std::set<std::string>{"close"}));
    q.answers[2].value = "Close the lid";
    EXPECT_TRUE(tools::clangWords(q).empty());
    q.type.value = tools::kMultipleAnswer;
    EXPECT_TRUE(tools::clangWords(q).empty());
}

TEST(BankCues, NotationNamesTheAvoidedSpellingAndPassesThePreferredOne)
{
    const struct {
        const char* text;
        const char* fault; // empty: clean
    } cases[] = {
        {"a Cat6 cable", "\"Cat6\": write Cat and a space before the category (Cat 6)"},
        {"a Cat 6a cable and a Cat 5e run", ""},
        {"runs at 6 Gbit/s", "\"Gbit/s\": write Gb/s"},
        {"100 Mbps and 3.5 GB/s and 6 Gb/s", "\"Mbps\": write Mb/s"},
        {"about 3.5 GB/s over PCIe 4.0", ""},
        {"a PCI-E slot", "\"PCI-E\": write PCIe"},
        {"the PCI Express bus", "\"PCI Express\": write PCIe"},
        {"clean the heatsink", "\"heatsink\": write heat sink"},
        {"hold Cmd+R at startup", "\"Cmd+R\": write Command-R"},
        {"a 2TB drive", "\"2TB\": write TB, apart from its number (2 TB)"},
        {"shows 'No signal' on screen", "\"'No signal'\": write double quotes around on-screen text"},
        {"the user's PC and the drivers' files", ""},
        {"copy it to a USB stick", "\"USB stick\": write USB flash drive"},
        {"the grey cable", "\"grey\": write the American spelling"},
        {"a repair shop", "\"shop\": write store"},
    };
    for (const auto& c : cases) {
        const auto fault = tools::notationFault(c.text);
        EXPECT_EQ(fault.value_or(""), c.fault) << c.text;
    }
}

TEST(BankCues, NotationWarnsAtTheLineOfTextsAndExhibits)
{
    BankSourceTree tree;
    tree.replace("mini/bank1.yaml", "explanation: rm removes files.", "explanation: rm removes files from a USB stick.");
    tree.replace("mini/exhibits/chart.svg", ">chart</text>", ">heatsink</text>");
    bool written = false;
    const std::string text = compileText(tree, &written);
    EXPECT_TRUE(written) << text;
    EXPECT_NE(text.find("bank1.yaml:31: warning: question 5: the explanation writes \"USB stick\": write USB flash drive"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("chart.svg:4: warning: the exhibit's text writes \"heatsink\": write heat sink"),
              std::string::npos)
        << text;
    EXPECT_EQ(lineCount(text), 2) << text;
}

} // namespace
} // namespace norvane::testing
