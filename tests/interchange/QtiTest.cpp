// QTI items and packages written here: the 2.x and 3.0 names, scoring by correct response and by
// mapping, pictures inside a package, and what is refused (other interactions, templates,
// adaptive items, scoring only in response processing, hostile packages).
#include "interchange/Mapping.h"
#include "interchange/Qti.h"
#include "tests/interchange/TempFolder.h"
#include "tests/interchange/ZipFixture.h"

#include "tests/interchange/ReadCredits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace norvane::interchange;
using norvane::interchange::testing::credits;
using norvane::interchange::testing::TempFolder;
using norvane::interchange::testing::writeZipFixture;
using norvane::interchange::testing::ZipEntry;
namespace fs = std::filesystem;

namespace {

const std::string kPng = "\x89PNG\r\n\x1a\n";

// A QTI 2.1 item: `declaration` inside <responseDeclaration>, `body` the choiceInteraction's
// content, `extra` after the body (response processing, feedback).
std::string item21(const std::string& cardinality, const std::string& declaration, const std::string& body,
                   const std::string& extra = "")
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<assessmentItem xmlns="http://www.imsglobal.org/xsd/imsqti_v2p1" identifier="i1" title="T">
<responseDeclaration identifier="RESPONSE" cardinality=")" + cardinality + R"(" baseType="identifier">)"
        + declaration + R"(</responseDeclaration>
<itemBody><p>Stem &amp; <b>more</b></p>
<choiceInteraction responseIdentifier="RESPONSE" maxChoices="0"><prompt>Pick.</prompt>)"
        + body + R"(</choiceInteraction></itemBody>)" + extra + "</assessmentItem>";
}

const std::string kChoices = R"(<simpleChoice identifier="A">Alpha</simpleChoice>
<simpleChoice identifier="B">Beta<feedbackInline outcomeIdentifier="F" identifier="B" showHide="show">no</feedbackInline></simpleChoice>
<simpleChoice identifier="C">Gamma</simpleChoice>)";

TEST(QtiItemRead, SingleCorrectResponseWithPromptAndFeedback)
{
    const ReadResult r = readQtiItem(
        "i.xml",
        item21("single", "<correctResponse><value>B</value></correctResponse>", kChoices,
               R"(<responseProcessing template="http://www.imsglobal.org/question/qti_v2p1/rptemplates/match_correct"/>
<modalFeedback outcomeIdentifier="FEEDBACK" identifier="X" showHide="show"><p>Because &lt;B&gt;.</p></modalFeedback>)"),
        {});
    ASSERT_TRUE(r.readable);
    ASSERT_EQ(r.items.size(), 1u);
    const ReadItem& item = r.items[0];
    EXPECT_EQ(item.line, 2);
    EXPECT_EQ(item.title, "T");
    EXPECT_EQ(item.stem, "Stem & more\n\nPick.");
    EXPECT_EQ(item.explanation, "Because <B>.");
    ASSERT_EQ(item.options.size(), 3u);
    EXPECT_EQ(item.options[1].text, "Beta"); // inline feedback is no part of the choice
    EXPECT_EQ(credits(item), (std::vector<double>{0, 1, 0}));
    EXPECT_TRUE(item.refusal.empty()) << item.refusal;
}

TEST(QtiItemRead, MultipleByCorrectResponseCostsEverythingForAWrongTick)
{
    const ReadResult r = readQtiItem(
        "i.xml", item21("multiple", "<correctResponse><value>A</value><value> C </value></correctResponse>", kChoices),
        {});
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(credits(r.items[0]), (std::vector<double>{0.5, -1, 0.5}));
    std::vector<Problem> problems;
    const auto q = mapItem(r.items[0], problems);
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->multipleAnswer);
    EXPECT_EQ(q->correct, (std::vector<int>{1, 3}));
    EXPECT_TRUE(problems.empty());
}

TEST(QtiItemRead, MappingGivesTheCreditWhenTheItemIsScoredByIt)
{
    const std::string mapping = R"(<correctResponse><value>A</value></correctResponse>
<mapping defaultValue="-2" upperBound="4"><mapEntry mapKey="A" mappedValue="2"/><mapEntry mapKey="B" mappedValue="2"/></mapping>)";
    const ReadResult r = readQtiItem(
        "i.xml",
        item21("multiple", mapping, kChoices,
               R"(<responseProcessing template="http://www.imsglobal.org/question/qti_v2p1/rptemplates/map_response"/>)"),
        {});
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(credits(r.items[0]), (std::vector<double>{0.5, 0.5, -0.5}));
}

TEST(QtiItemRead, Qti30NamesAndNonLatinText)
{
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<qti-assessment-item xmlns="http://www.imsglobal.org/xsd/imsqtiasi_v3p0" identifier="x" title="日本">
  <qti-response-declaration identifier="R" cardinality="single" base-type="identifier">
    <qti-correct-response><qti-value>b</qti-value></qti-correct-response>
  </qti-response-declaration>
  <qti-item-body>
    <p>Какой?</p>
    <qti-choice-interaction response-identifier="R" max-choices="1">
      <qti-simple-choice identifier="a">東京</qti-simple-choice>
      <qti-simple-choice identifier="b">Κύπρος</qti-simple-choice>
    </qti-choice-interaction>
  </qti-item-body>
  <qti-response-processing template="rptemplates/match_correct.xml"/>
</qti-assessment-item>)";
    const ReadResult r = readQtiItem("i.xml", xml, {});
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0].stem, "Какой?");
    EXPECT_EQ(r.items[0].options[1].text, "Κύπρος");
    EXPECT_EQ(credits(r.items[0]), (std::vector<double>{0, 1}));
    EXPECT_TRUE(r.items[0].refusal.empty()) << r.items[0].refusal;
}

struct Refusal {
    const char* name;
    std::string xml;
    const char* reason;
};

class QtiItemRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(QtiItemRefusal, SaysWhy)
{
    const ReadResult r = readQtiItem("i.xml", GetParam().xml, {});
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0].line, 2);
    EXPECT_NE(r.items[0].refusal.find(GetParam().reason), std::string::npos) << r.items[0].refusal;
}

const std::string kCorrectA = "<correctResponse><value>A</value></correctResponse>";

std::string inserted(std::string xml, const std::string& after, const std::string& snippet)
{
    return xml.insert(xml.find(after) + after.size(), snippet);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QtiItemRefusal,
    ::testing::Values(
        Refusal{"OtherInteraction",
                inserted(item21("single", kCorrectA, kChoices), "<itemBody>",
                         "<p><textEntryInteraction responseIdentifier=\"T\"/></p>"),
                "textEntryInteraction is no choice"},
        Refusal{"TwoChoiceInteractions",
                inserted(item21("single", kCorrectA, kChoices), "<itemBody>",
                         "<choiceInteraction responseIdentifier=\"RESPONSE\"/>"),
                "several choiceInteractions"},
        Refusal{"Adaptive", inserted(item21("single", kCorrectA, kChoices), "identifier=\"i1\"", " adaptive=\"true\""),
                "adaptive"},
        Refusal{"Template", item21("single", kCorrectA, kChoices, "<templateProcessing/>"), "template variables"},
        Refusal{"OnlyResponseProcessing",
                item21("single", "", kChoices, "<responseProcessing><responseCondition/></responseProcessing>"),
                "scored only by its response processing"},
        Refusal{"MappingMissing",
                item21("single", kCorrectA, kChoices,
                       "<responseProcessing template=\"http://www.imsglobal.org/question/qti_v2p1/rptemplates/"
                       "map_response\"/>"),
                "has no mapping"},
        Refusal{"UnknownChoice", item21("single", "<correctResponse><value>Z</value></correctResponse>", kChoices),
                "\"Z\" names no choice"},
        Refusal{"OrderedCardinality", item21("ordered", kCorrectA, kChoices), "cardinality \"ordered\""},
        Refusal{"TwoValuesForSingle",
                item21("single", "<correctResponse><value>A</value><value>B</value></correctResponse>", kChoices),
                "several correct values"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(QtiItemRead, ALoneItemTakesOnlyAPictureItCarries)
{
    std::string beside = item21("single", kCorrectA, kChoices);
    beside.replace(beside.find("<p>Stem"), 0, "<p><img src=\"images/x.png\"/></p>");
    const ReadResult r = readQtiItem("i.xml", beside, {});
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_FALSE(r.items[0].picture);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems[0].message.find("images/x.png is beside the item"), std::string::npos);

    std::string carried = item21("single", kCorrectA, kChoices);
    carried.replace(carried.find("<p>Stem"), 0, "<p><img src=\"data:image/png;base64,iVBORw0KGgo=\"/></p>");
    const ReadResult c = readQtiItem("i.xml", carried, {});
    ASSERT_TRUE(c.items.at(0).picture);
    EXPECT_EQ(c.items[0].picture->bytes, kPng);
    EXPECT_EQ(c.items[0].picture->name, "picture.png");
}

TEST(QtiItemRead, APictureInAnAnswerIsLeftOutAndTold)
{
    std::string xml = item21("single", kCorrectA, kChoices);
    xml.replace(xml.find("Gamma"), 5, "Gamma<img src=\"g.png\"/>");
    const ReadResult r = readQtiItem("i.xml", xml, {});
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0].options[2].text, "Gamma");
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].message, "picture g.png in answer 3 was left out: answers are text");
}

TEST(QtiItemRead, RefusesDocumentTypesAndOtherRoots)
{
    const ReadResult dtd = readQtiItem(
        "i.xml", "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"y\">]><assessmentItem>&x;</assessmentItem>", {});
    EXPECT_TRUE(dtd.items.empty());
    EXPECT_NE(dtd.problems.at(0).message.find("document type declaration"), std::string::npos);
    EXPECT_FALSE(readQtiItem("i.xml", "<quiz/>", {}).readable);
}

// A package of two items in a folder with a picture beside them, an assessment test giving
// categories, and whatever hostile entries a test adds.
std::vector<ZipEntry> package(const std::string& firstItem)
{
    const std::string manifest = R"(<?xml version="1.0"?>
<manifest xmlns="http://www.imsglobal.org/xsd/imscp_v1p1" identifier="m"><resources>
<resource identifier="t" type="imsqti_test_xmlv2p1" href="test.xml"/>
<resource identifier="i1" type="imsqti_item_xmlv2p1" href="items/one.xml"/>
<resource identifier="i2" type="imsqti_item_xmlv2p2" href="items/two%20b.xml"/>
</resources></manifest>)";
    const std::string test = R"(<assessmentTest xmlns="http://www.imsglobal.org/xsd/imsqti_v2p1" identifier="t" title="T">
<testPart identifier="p"><assessmentSection identifier="s" title="Hardware">
<assessmentItemRef identifier="i1" href="items/one.xml"/></assessmentSection></testPart></assessmentTest>)";
    std::string second = item21("multiple", "<correctResponse><value>A</value><value>C</value></correctResponse>",
                                kChoices);
    return {{"imsmanifest.xml", manifest}, {"test.xml", test}, {"items/one.xml", firstItem},
            {"items/two b.xml", second}, {"images/chart.png", kPng}};
}

std::string withPicture(const std::string& src)
{
    std::string xml = item21("single", kCorrectA, kChoices);
    return xml.replace(xml.find("<p>Stem"), 0, "<p><img src=\"" + src + "\"/></p>");
}

TEST(QtiPackageRead, ItemsInManifestOrderWithPicturesAndCategories)
{
    TempFolder temp;
    const fs::path zip = temp.path() / "pack.zip";
    writeZipFixture(zip, package(withPicture("../images/chart.png")));
    const ReadResult r = readQtiPackage(zip, {});
    ASSERT_TRUE(r.readable);
    EXPECT_TRUE(r.problems.empty()) << r.problems.at(0).message;
    ASSERT_EQ(r.items.size(), 2u);
    EXPECT_EQ(r.items[0].where, "items/one.xml");
    EXPECT_EQ(r.items[0].category, "Hardware");
    ASSERT_TRUE(r.items[0].picture);
    EXPECT_EQ(r.items[0].picture->name, "chart.png");
    EXPECT_EQ(r.items[0].picture->bytes, kPng);
    EXPECT_EQ(r.items[1].where, "items/two b.xml");
    EXPECT_EQ(r.items[1].category, "");
    EXPECT_EQ(credits(r.items[1]), (std::vector<double>{0.5, -1, 0.5}));
}

// Hostile packages: each refused by the entry's name, and nothing from it ever read.
TEST(QtiPackageRead, RefusesEntriesThatReachOutsideOrAreLinksOrTooLarge)
{
    TempFolder temp;
    struct Case {
        const char* name;
        std::vector<ZipEntry> extra;
        std::string src;     // the picture the first item shows
        const char* refusal; // a part of the package's error
        const char* itemRefusal;
    };
    const std::vector<Case> cases = {
        {"dot-dot", {{"../evil.png", kPng}}, "../../evil.png", "../evil.png reaches outside the package",
         "not inside the package"},
        {"absolute", {{"/etc/evil.png", kPng}}, "/etc/evil.png", "/etc/evil.png has an absolute path",
         "not inside the package"},
        {"link", {{"images/link.png", "/etc/passwd", true}}, "../images/link.png", "images/link.png is a symbolic link",
         "symbolic link"},
        {"huge", {{"images/huge.png", std::string(2 << 20, '\0')}}, "../images/huge.png", "",
         "images/huge.png unpacks to more than 1048576 bytes"},
    };
    Limits limits;
    limits.maxPictureBytes = 1 << 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ZipEntry> entries = package(withPicture(c.src));
        entries.insert(entries.end(), c.extra.begin(), c.extra.end());
        const fs::path zip = temp.path() / (std::string(c.name) + ".zip");
        writeZipFixture(zip, entries);
        const ReadResult r = readQtiPackage(zip, limits);
        ASSERT_EQ(r.items.size(), 2u);
        EXPECT_FALSE(r.items[0].picture);
        EXPECT_NE(r.items[0].refusal.find(c.itemRefusal), std::string::npos) << r.items[0].refusal;
        EXPECT_TRUE(r.items[1].refusal.empty()); // the rest is read
        if (*c.refusal) {
            bool told = false;
            for (const Problem& p : r.problems)
                told = told || (p.kind == Problem::Kind::Error && p.message.find(c.refusal) != std::string::npos);
            EXPECT_TRUE(told);
        }
    }
    // Reading never writes: the folder holds only the packages.
    for (const auto& entry : fs::recursive_directory_iterator(temp.path()))
        EXPECT_EQ(entry.path().extension(), ".zip") << entry.path();
    EXPECT_FALSE(fs::exists(temp.path().parent_path() / "evil.png"));
}

// A bomb is stopped by the package's total bound, and by what an entry really unpacks to when
// it declares less.
TEST(QtiPackageRead, RefusesAZipBomb)
{
    TempFolder temp;
    const fs::path zip = temp.path() / "bomb.zip";
    std::vector<ZipEntry> entries = package(withPicture("../images/bomb.png"));
    entries.push_back({"images/bomb.png", std::string(4 << 20, 'A')});
    writeZipFixture(zip, entries);
    Limits limits;
    limits.maxUnpackedBytes = 1 << 20; // less than the picture alone
    const ReadResult total = readQtiPackage(zip, limits);
    ASSERT_EQ(total.items.size(), 2u);
    EXPECT_NE(total.items[0].refusal.find("images/bomb.png would take the package past"), std::string::npos)
        << total.items[0].refusal;

    norvane::interchange::testing::patchDeclaredSize(zip, "images/bomb.png", 100);
    const ReadResult lying = readQtiPackage(zip, {});
    ASSERT_EQ(lying.items.size(), 2u);
    EXPECT_FALSE(lying.items[0].picture);
    EXPECT_NE(lying.items[0].refusal.find("images/bomb.png"), std::string::npos) << lying.items[0].refusal;
}

TEST(QtiPackageRead, TellsWhatIsNoPackage)
{
    TempFolder temp;
    const fs::path notZip = temp.path() / "a.zip";
    std::ofstream(notZip) << "plain text";
    EXPECT_FALSE(readQtiPackage(notZip, {}).readable);
    const fs::path noManifest = temp.path() / "b.zip";
    writeZipFixture(noManifest, {{"item.xml", "<assessmentItem/>"}});
    const ReadResult r = readQtiPackage(noManifest, {});
    EXPECT_FALSE(r.readable);
    EXPECT_NE(r.problems.at(0).message.find("no imsmanifest.xml"), std::string::npos);
}

} // namespace
