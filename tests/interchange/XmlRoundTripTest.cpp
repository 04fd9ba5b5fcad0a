// A bank written as Moodle XML or as a QTI package and read back is the same bank: stems,
// answers, keys, categories, explanations and pictures, for a bank of awkward texts and for
// every shipped bank.
#include "interchange/BankYaml.h"
#include "interchange/Mapping.h"
#include "interchange/MoodleXml.h"
#include "interchange/Qti.h"
#include "tests/interchange/BankEquality.h"
#include "tests/interchange/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace norvane::interchange;
using norvane::interchange::testing::expectSameQuestions;
using norvane::interchange::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

// Builds a question without id or picture; awkwardBank sets those after building the list.
Question question(const std::string& category, bool multiple, const std::string& stem,
                  std::vector<std::string> answers, std::vector<int> correct, const std::string& explanation)
{
    Question q;
    q.category = category;
    q.multipleAnswer = multiple;
    q.stem = stem;
    q.answers = std::move(answers);
    q.correct = std::move(correct);
    q.explanation = explanation;
    return q;
}

// The texts hold markup, quotes, "<", "&", an entity that must stay literal, a CDATA end marker,
// doubled blanks, blank-line paragraphs and non-Latin scripts, each of which either format could
// mangle when escaping.
Bank awkwardBank()
{
    Bank bank;
    bank.name = "awkward";
    bank.categories = {"Net/works & more", "Сети"};
    bank.questions = {
        question("Net/works & more", false, "Is 1 < 2 && 3 > 2? \"Quoted\" 'single'",
                 {"<b>not bold</b>", "a  b (two blanks)", "&amp; stays", "]]> ends CDATA"}, {3},
                 "First paragraph.\n\nSecond, with a\nline break."),
        question("Сети", true, "Выберите два. 选择两个。", {"один", "два", "три"}, {1, 3}, ""),
        question("Net/works & more", false, "True or false: blanks  stay?", {"True", "False"}, {1}, "Yes."),
        question("Сети", true, "Refer to the exhibit. Choose three.", {"a", "b", "c", "d"}, {1, 2, 4}, "E"),
    };
    // Two questions share a picture name but not its bytes, and the round trip must still give
    // each question that name.
    bank.questions[3].picture = Picture{"exhibit one.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n"};
    bank.questions[1].picture = Picture{"exhibit one.svg", "other bytes, same name"};
    // Ids run from 1 to 4 in list order.
    for (std::size_t i = 0; i < bank.questions.size(); ++i)
        bank.questions[i].id = static_cast<long long>(i + 1);
    return bank;
}

Mapped viaMoodle(const Bank& bank)
{
    // The Moodle XML text goes straight from writer to reader in memory, so no file is involved.
    return mapToBank(readMoodleXml("bank.xml", writeMoodleXml(bank), {}), bank.name);
}

Mapped viaQti(const Bank& bank)
{
    // The package needs a real file; the temporary folder goes when this returns, after the
    // package has been read into the result.
    TempFolder temp;
    const fs::path zip = temp.path() / "bank.zip";
    writeQtiPackage(bank, zip);
    return mapToBank(readQtiPackage(zip, {}), bank.name);
}

// Each problem is reported as its own failure, and no question may be refused.
void expectRoundTrip(const Bank& bank, const Mapped& back)
{
    for (const Problem& p : back.problems)
        ADD_FAILURE() << problemText(p);
    EXPECT_EQ(back.refused, 0);
    expectSameQuestions(bank.questions, back.bank.questions);
    // Stopping at the shorter list keeps the indexing in range when the counts differ, which
    // expectSameQuestions reports anyway.
    for (std::size_t i = 0; i < bank.questions.size() && i < back.bank.questions.size(); ++i)
        if (bank.questions[i].picture && back.bank.questions[i].picture) {
            // Names are compared only where both sides carry a picture.
            EXPECT_EQ(bank.questions[i].picture->name, back.bank.questions[i].picture->name);
        }
}

// awkwardBank is built twice, once as the expected bank and once as the input, so the writer
// cannot share state with the expectation.
TEST(XmlRoundTrip, AwkwardTextsThroughMoodleXml) { expectRoundTrip(awkwardBank(), viaMoodle(awkwardBank())); }

TEST(XmlRoundTrip, AwkwardTextsThroughQti) { expectRoundTrip(awkwardBank(), viaQti(awkwardBank())); }

TEST(XmlRoundTrip, EveryShippedBankThroughBothFormats)
{
    // The count must reach 2 subjects times 4 files, 8, so an ASSERT that stops early, on an empty
    // bank, also shows up as a short count.
    int banks = 0;
    for (const char* subject : {"os", "hardware"})
        for (const char* file : {"bank1.yaml", "bank2.yaml", "bank3.yaml", "demo.yaml"}) {
            SCOPED_TRACE(std::string(subject) + "/" + file);
            const Bank bank = readBankSource(fs::path(NORVANE_BANKS_DIR) / subject / file);
            // An empty bank would make the round trip pass trivially, so it stops the test.
            ASSERT_FALSE(bank.questions.empty());
            {
                // Each nested trace tags the failures inside it with its format as well as the
                // bank.
                SCOPED_TRACE("Moodle XML");
                expectRoundTrip(bank, viaMoodle(bank));
            }
            {
                SCOPED_TRACE("QTI");
                expectRoundTrip(bank, viaQti(bank));
            }
            ++banks;
        }
    EXPECT_EQ(banks, 8);
}

TEST(XmlRoundTrip, AWriteThatFailsSaysWhy)
{
    TempFolder temp;
    try {
        // The parent folder does not exist, so the write must throw a runtime_error whose message
        // names the package file.
        writeQtiPackage(awkwardBank(), temp.path() / "no such folder" / "bank.zip");
        FAIL() << "the package was written into a folder that does not exist";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("bank.zip"), std::string::npos) << e.what();
    }
}

} // namespace
