// Moodle XML files written here, each showing one thing the reader must get right or refuse.
#include "interchange/Mapping.h"
#include "interchange/MoodleXml.h"

#include "tests/interchange/ReadCredits.h"

#include <gtest/gtest.h>

#include <string>

using namespace norvane::interchange;
using norvane::interchange::testing::credits;

namespace {

// "iVBORw0KGgo=" decodes to the first bytes of a PNG file.
const std::string kPngBase64 = "iVBORw0KGgo=";
const std::string kPngBytes = "\x89PNG\r\n\x1a\n";

std::string quiz(const std::string& questions)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n" + questions + "</quiz>\n";
}

ReadResult read(const std::string& xml, const Limits& limits = {}) { return readMoodleXml("q.xml", xml, limits); }

TEST(MoodleXmlRead, MultichoiceWithHtmlCdataCategoryAndFeedback)
{
    const ReadResult r = read(quiz(R"(  <question type="category">
    <category><text>$course$/top/Networking//Security</text></category>
  </question>
  <question type="multichoice">
    <name><text>Ports</text></name>
    <questiontext format="html"><text><![CDATA[<p>Which port does <b>HTTPS</b> use?</p><p>Pick&nbsp;one.</p>]]></text></questiontext>
    <generalfeedback format="html"><text>&lt;p&gt;TLS on 443.&lt;/p&gt;</text></generalfeedback>
    <single>true</single>
    <answer fraction="100" format="html"><text><![CDATA[443 & <i>TLS</i>]]></text><feedback><text>Yes</text></feedback></answer>
    <answer fraction="0" format="plain_text"><text>80 &lt;not a tag&gt;</text></answer>
    <answer fraction="-33.33333"><text>21</text></answer>
  </question>
)"));
    ASSERT_TRUE(r.readable);
    ASSERT_EQ(r.items.size(), 1u);
    const ReadItem& item = r.items[0];
    EXPECT_EQ(item.line, 6);
    EXPECT_EQ(item.where, "q.xml");
    EXPECT_EQ(item.title, "Ports");
    EXPECT_EQ(item.category, "Networking/Security");
    EXPECT_EQ(item.stem, "Which port does HTTPS use?\n\nPick one.");
    EXPECT_EQ(item.explanation, "TLS on 443.");
    ASSERT_EQ(item.options.size(), 3u);
    EXPECT_EQ(item.options[0].text, "443 & TLS");
    EXPECT_EQ(item.options[0].feedback, "Yes");
    EXPECT_EQ(item.options[1].text, "80 <not a tag>");
    EXPECT_EQ(credits(item), (std::vector<double>{1.0, 0.0, -33.33333 / 100}));
    EXPECT_TRUE(item.refusal.empty());
    EXPECT_TRUE(r.problems.empty());
}

TEST(MoodleXmlRead, MultipleTrueFalseNonLatinAndCategoriesPerQuestion)
{
    const ReadResult r = read(quiz(R"(<question type="category"><category><text>$course$/top/Сети</text></category></question>
<question type="multichoice"><questiontext format="moodle_auto_format"><text>Выберите два.
Второй ряд</text></questiontext>
<single>false</single>
<answer fraction="50"><text>один</text></answer><answer fraction="50"><text>两个</text></answer>
<answer fraction="-100"><text>три</text></answer></question>
<question type="category"><category><text>$system$/Default</text></category></question>
<question type="truefalse"><questiontext format="html"><text>The sky is green.</text></questiontext>
<answer fraction="0"><text>true</text></answer><answer fraction="100"><text>false</text></answer></question>
)"));
    ASSERT_EQ(r.items.size(), 2u);
    EXPECT_EQ(r.items[0].category, "Сети");
    EXPECT_EQ(r.items[0].stem, "Выберите два.\nВторой ряд");
    EXPECT_EQ(r.items[0].options[1].text, "两个");
    EXPECT_EQ(credits(r.items[0]), (std::vector<double>{0.5, 0.5, -1.0}));
    EXPECT_EQ(r.items[1].category, "Default");
    EXPECT_EQ(r.items[1].options[0].text, "True");
    EXPECT_EQ(r.items[1].options[1].text, "False");
    EXPECT_EQ(r.items[1].line, 10);

    const Mapped mapped = mapToBank(r, "q");
    ASSERT_EQ(mapped.bank.questions.size(), 2u);
    EXPECT_TRUE(mapped.bank.questions[0].multipleAnswer);
    EXPECT_EQ(mapped.bank.questions[1].correct, std::vector<int>{2});
    EXPECT_EQ(mapped.refused, 0);
}

TEST(MoodleXmlRead, PicturesEmbeddedAndInTheOlderForm)
{
    const ReadResult r = read(quiz(R"(<question type="multichoice">
<questiontext format="html"><text><![CDATA[See <img src="@@PLUGINFILE@@/my%20chart.png">]]></text>
<file name="other.png" path="/" encoding="base64">)" + kPngBase64 + R"(</file>
<file name="my chart.png" path="/" encoding="base64">
)" + kPngBase64 + R"(
</file></questiontext>
<answer fraction="100"><text>a</text></answer><answer fraction="0"><text>b</text></answer></question>
<question type="multichoice"><questiontext><text>Old</text></questiontext>
<image>pics/../old.gif</image><image_base64>)" + kPngBase64 + R"(</image_base64>
<answer fraction="100"><text>a</text></answer><answer fraction="0"><text>b</text></answer></question>
)"));
    ASSERT_EQ(r.items.size(), 2u);
    ASSERT_TRUE(r.items[0].picture);
    EXPECT_EQ(r.items[0].picture->name, "my chart.png");
    EXPECT_EQ(r.items[0].picture->bytes, kPngBytes);
    EXPECT_EQ(r.items[0].stem, "See");
    ASSERT_EQ(r.problems.size(), 1u); // the second file, told rather than dropped
    EXPECT_EQ(r.problems[0].kind, Problem::Kind::Warning);
    EXPECT_NE(r.problems[0].message.find("other.png"), std::string::npos);
    ASSERT_TRUE(r.items[1].picture);
    EXPECT_EQ(r.items[1].picture->name, "old.gif"); // its folders dropped: never a path
}

// A question's sound or video (an exam of listening, say) is no exhibit: the picture beside it
// is, and without one the question has none; either way the file is named as left out.
TEST(MoodleXmlRead, TakesOnlyAPictureForTheExhibit)
{
    const ReadResult r = read(quiz(R"(<question type="multichoice">
<questiontext format="html"><text><![CDATA[<a href="@@PLUGINFILE@@/bonjour.mp3">Listen</a> <img src="@@PLUGINFILE@@/Flag.PNG">]]></text>
<file name="bonjour.mp3" encoding="base64">SUQzAwAAAAAAEFRDT04=</file>
<file name="Flag.PNG" encoding="base64">)" + kPngBase64 + R"(</file></questiontext>)" + R"(
<answer fraction="100"><text>a</text></answer><answer fraction="0"><text>b</text></answer></question>
<question type="multichoice">
<questiontext format="html"><text><![CDATA[<a href="@@PLUGINFILE@@/clip.mp4">Watch</a>]]></text>
<file name="clip.mp4" encoding="base64">AAAAIGZ0eXBpc29t</file></questiontext>
<answer fraction="100"><text>a</text></answer><answer fraction="0"><text>b</text></answer></question>
)"));
    ASSERT_EQ(r.items.size(), 2u);
    ASSERT_TRUE(r.items[0].picture);
    EXPECT_EQ(r.items[0].picture->name, "Flag.PNG");
    EXPECT_FALSE(r.items[1].picture);
    EXPECT_TRUE(r.items[1].refusal.empty()) << r.items[1].refusal;
    ASSERT_EQ(r.problems.size(), 2u);
    for (const Problem& p : r.problems)
        EXPECT_EQ(p.kind, Problem::Kind::Warning);
    EXPECT_EQ(r.problems[0].line, r.items[0].line);
    EXPECT_NE(r.problems[0].message.find("bonjour.mp3 is not a picture"), std::string::npos) << r.problems[0].message;
    EXPECT_EQ(r.problems[1].line, r.items[1].line);
    EXPECT_NE(r.problems[1].message.find("clip.mp4 is not a picture"), std::string::npos) << r.problems[1].message;
}

struct Refusal {
    const char* name;
    std::string questions;
    int line;
    const char* reason; // a part of the refusal
};

class MoodleXmlRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(MoodleXmlRefusal, NamesLineAndReason)
{
    Limits limits;
    limits.maxPictureBytes = 4;
    const ReadResult r = read(quiz(GetParam().questions), limits);
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0].line, GetParam().line);
    EXPECT_NE(r.items[0].refusal.find(GetParam().reason), std::string::npos) << r.items[0].refusal;
}

const std::string kTwo = R"(<answer fraction="100"><text>a</text></answer><answer fraction="0"><text>b</text></answer>)";

INSTANTIATE_TEST_SUITE_P(
    Cases, MoodleXmlRefusal,
    ::testing::Values(
        Refusal{"ShortAnswer", "\n\n<question type=\"shortanswer\"><questiontext><text>x</text></questiontext></question>\n",
                5, "type \"shortanswer\""},
        Refusal{"Description", "<question type=\"description\"><questiontext><text>x</text></questiontext></question>",
                3, "type \"description\""},
        Refusal{"SingleWithNoFullAnswer",
                "<question type=\"multichoice\"><single>true</single><answer fraction=\"50\"><text>a</text></answer>"
                "<answer fraction=\"50\"><text>b</text></answer></question>",
                3, "best answer gives 50%"},
        Refusal{"FractionNotANumber",
                "<question type=\"multichoice\"><answer fraction=\"lots\"><text>a</text></answer></question>", 3,
                "\"lots\" is not a number"},
        Refusal{"PictureTooLarge",
                "<question type=\"multichoice\"><questiontext><text>x</text><file name=\"a.png\" encoding=\"base64\">"
                    + kPngBase64 + "</file></questiontext>" + kTwo + "</question>",
                3, "larger than 4 bytes"},
        Refusal{"PictureNotBase64",
                "<question type=\"multichoice\"><questiontext><text>x</text><file name=\"a.png\" encoding=\"base64\">"
                "!!!!</file></questiontext>" + kTwo + "</question>",
                3, "not valid base64"},
        Refusal{"PictureWithoutName",
                "<question type=\"multichoice\"><questiontext><text>x</text><file name=\"..\" encoding=\"base64\">"
                    + kPngBase64 + "</file></questiontext>" + kTwo + "</question>",
                3, "no usable file name"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MoodleXmlRead, RefusesDocumentTypesSoNoEntityIsExpandedOrFetched)
{
    const std::string laughs = R"(<?xml version="1.0"?>
<!DOCTYPE quiz [
 <!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">
 <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
 <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
 <!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
 <!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">
 <!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;">
]>
<quiz><question type="multichoice"><questiontext><text>&f;</text></questiontext></question></quiz>)";
    const std::string external = R"(<?xml version="1.0"?>
<!DOCTYPE quiz [ <!ENTITY secret SYSTEM "file:///etc/passwd"> ]>
<quiz><question type="multichoice"><questiontext><text>&secret;</text></questiontext></question></quiz>)";
    for (const std::string& xml : {laughs, external}) {
        const ReadResult r = read(xml);
        EXPECT_FALSE(r.readable);
        EXPECT_TRUE(r.items.empty());
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_NE(r.problems[0].message.find("document type declaration is refused"), std::string::npos);
    }
}

TEST(MoodleXmlRead, KeepsWhatCameBeforeABreakAndSaysWhere)
{
    const ReadResult r = read("<quiz>\n<question type=\"multichoice\"><questiontext><text>ok</text></questiontext>"
                              + kTwo + "</question>\n<question type=\"multichoice\">\n<questiontext><text>cut</quiz>");
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0].stem, "ok");
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].line, 4);
    EXPECT_NE(r.problems[0].message.find("not well-formed"), std::string::npos);
}

TEST(MoodleXmlRead, TellsOtherFilesApart)
{
    EXPECT_FALSE(read("<assessmentItem/>").readable);
    EXPECT_FALSE(read("::question:: text {=a ~b}").readable);
    Limits small;
    small.maxFileBytes = 10;
    const ReadResult big = read(quiz(""), small);
    EXPECT_FALSE(big.readable);
    EXPECT_NE(big.problems.at(0).message.find("at most 10"), std::string::npos);
}

} // namespace
