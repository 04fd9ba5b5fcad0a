// The GIFT reader on small files: every question form the format has, its escapes, comments,
// titles, text formats and weights, and the forms that cannot be all-or-nothing questions.
#include "interchange/Gift.h"

#include "tests/interchange/FormatFixtures.h"

namespace norvane::interchange {
namespace {

using namespace testing;

// Wraps readGift with default Limits and no picture lookup, to match the Reader that checkFixture
// calls.
ReadResult read(const std::string& where, const std::string& bytes) { return readGift(where, bytes, Limits{}); }

TEST(Gift, ReadsEveryChoiceFormAndRefusesTheOthersWithTheirLine)
{
    const Fixture fixtures[] = {
        {"single with title, comment and feedback",
         "// a comment line\n::Disks::Which file system does a Mac write natively? {\n"
         "  =APFS#right\n  ~NTFS#read only\n  ~ext4\n  ~ReFS\n}\n",
         {{"Which file system does a Mac write natively?", {"APFS", "NTFS", "ext4", "ReFS"}, {1}, false, "t", ""}},
         {}},
        {"multiple with weights and penalties, general feedback",
         "Pick two. {~%50%a ~%-100%b ~%50%c ~%-100%d ####Because a and c.}",
         {{"Pick two.", {"a", "b", "c", "d"}, {1, 3}, true, "", "Because a and c."}},
         {}},
        {"thirds as other tools write them",
         "Pick three. {~%33.33333%a ~%33.33333%b ~%33.33333%c ~%-100%d}",
         {{"Pick three.", {"a", "b", "c", "d"}, {1, 2, 3}, true}},
         {}},
        {"multiple with free wrong options warns",
         "\n\nPick two. {\n~%50%a\n~b\n~%50%c\n}",
         {{"Pick two.", {"a", "b", "c"}, {1, 3}, true}},
         {{3, kWarning, "option 2 carries 0%: ticking it costs nothing there, and everything here"}}},
        {"true/false in every spelling",
         "Sky is blue. {T}\n\nGrass is red. {FALSE#no}\n\nWater is wet. {TRUE}\n",
         {{"Sky is blue.", {"True", "False"}, {1}}, {"Grass is red.", {"True", "False"}, {2}},
          {"Water is wet.", {"True", "False"}, {1}}},
         {}},
        {"categories, with the course prefix and a doubled slash",
         "$CATEGORY: $course$/top/Networks\n\nQ1 {=a ~b}\n\n$CATEGORY: TCP//IP\n\nQ2 {=a ~b}\n",
         {{"Q1", {"a", "b"}, {1}, false, "Networks"}, {"Q2", {"a", "b"}, {1}, false, "TCP/IP"}},
         {}},
        {"escapes keep GIFT's own characters",
         "What is 1\\=1\\: \\{x\\} \\~ \\# \\\\ ?\\nSecond line {=yes \\= \\~ ok ~no}",
         {{"What is 1=1: {x} ~ # \\ ?\nSecond line", {"yes = ~ ok", "no"}, {1}}},
         {}},
        {"plain text keeps < and & as written",
         "Is <b> & x < y markup? {=No, <b> stays ~Yes}",
         {{"Is <b> & x < y markup?", {"No, <b> stays", "Yes"}, {1}}},
         {}},
        {"[html] text becomes plain text",
         "[html]<p>Which <b>one</b>?</p><p>Choose &amp; tick.</p>{=<i>this</i> &lt;one&gt; ~that}",
         {{"Which one?\n\nChoose & tick.", {"this <one>", "that"}, {1}}},
         {}},
        {"the missing-word form",
         "Mount the drive with _ before use {=mount ~umount ~fsck} and check it.",
         {{"Mount the drive with _ before use _____ and check it.", {"mount", "umount", "fsck"}, {1}}},
         {}},
        {"the gap keeps the blanks around it as written",
         "The capital of France is{=Paris ~Lyon}.\n\nGrant is {\n  ~buried\n  =entombed\n} in his tomb.\n",
         {{"The capital of France is_____.", {"Paris", "Lyon"}, {1}},
          {"Grant is _____ in his tomb.", {"buried", "entombed"}, {2}}},
         {}},
        {"non-Latin text and a byte-order mark",
         "\xEF\xBB\xBF::Σ::Ποιο είναι σωστό; {=Α ~Β ~Γ}\n\n日本語の質問 {~いいえ =はい}\r\n",
         {{"Ποιο είναι σωστό;", {"Α", "Β", "Γ"}, {1}}, {"日本語の質問", {"いいえ", "はい"}, {2}}},
         {}},
        {"refusals name their line and reason",
         "// header\n\nShort answer {=Paris =paris}\n\nNumeric {#3:1}\n\nEssay {}\n\n"
         "Match {=a -> 1 =b -> 2 =c -> 3}\n\nJust a description.\n\nFive {=a ~b ~c ~d ~e}\n\n"
         "Half {=a ~%50%b ~c}\n\nBad weight {~%abc%a =b}\n\nOpen {=a ~b\n\nOK {=a ~b}\n",
         {{"OK", {"a", "b"}, {1}}},
         {{3, kError, "short-answer"},
          {5, kError, "numerical"},
          {7, kError, "essay"},
          {9, kError, "matching"},
          {11, kError, "description without answers"},
          {13, kError, "5 answers: the question windows show four answers at most"},
          {15, kError, "option 1 fully right beside option 2 with partial credit"},
          {17, kError, "\"%abc%\" is not a number"},
          {19, kError, "never closed"}}},
    };
    // Each fixture is checked under its own name as a trace.
    for (const Fixture& f : fixtures)
        checkFixture(f, read);
}

TEST(Gift, NamedPicturesAreReadBesideTheFileOrTheItemIsRefused)
{
    // A "//norvane:picture" comment names the picture for the question that follows it.
    const std::string text = "//norvane:picture net.png\nRefer to the exhibit. {=a ~b}\n\n"
                             "//norvane:picture missing.png\nAnother. {=a ~b}\n";
    // Finds only "net.png". For any other name it fills the reason and returns nothing, and the
    // reader turns that into a refusal.
    const PictureLookup lookup = [](const std::string& name, std::string& why) -> std::optional<Picture> {
        if (name == "net.png")
            return Picture{name, "PNG"};
        why = "the picture " + name + " is missing";
        return std::nullopt;
    };
    const Mapped mapped = mapToBank(readGift("q.gift", text, Limits{}, lookup), "q");
    ASSERT_EQ(mapped.bank.questions.size(), 1u);
    ASSERT_TRUE(mapped.bank.questions[0].picture);
    EXPECT_EQ(mapped.bank.questions[0].picture->bytes, "PNG");
    ASSERT_EQ(mapped.problems.size(), 1u);
    EXPECT_EQ(problemText(mapped.problems[0]), "q.gift:5: error: the picture missing.png is missing");
}

TEST(Gift, WritesEscapesThatReadBackAsWritten)
{
    Bank bank;
    bank.name = "b";
    Question q;
    q.id = 1;
    // The category holds a slash and a colon, which the reader would otherwise treat as a path
    // separator and as title syntax.
    q.category = "a/b: c";
    // The stem starts with "[html]" and holds every GIFT special character. It must come back
    // literally, not as HTML that is then stripped.
    q.stem = "[html]<b>x</b> = {1} ~ #2 : \\ and\nline two";
    // Each answer starts with a character or text that would otherwise read as a key mark, a
    // weight, braces or a format tag.
    q.answers = {"=", "%50% off", "{}", "[plain]#"};
    q.correct = {2, 3};
    q.multipleAnswer = true;
    bank.questions = {q};
    // The same question is added twice more: once as single-answer, then again with an explanation
    // holding a literal backslash and n, which must not become a line break.
    q.id = 2;
    q.multipleAnswer = false;
    q.correct = {2};
    bank.questions.push_back(q);
    q.explanation = "why: \\n is not a line end";
    bank.questions.push_back(q);
    const Written written = writeGift(bank);
    const Mapped back = mapToBank(readGift("b.gift", written.text, Limits{}), "b");
    ASSERT_EQ(back.bank.questions.size(), 3u) << written.text;
    // A writer that escapes correctly produces text that reads back with no warnings or errors.
    EXPECT_TRUE(back.problems.empty());
    for (size_t k = 0; k < 3; ++k) {
        const Question& r = back.bank.questions[k];
        EXPECT_EQ(r.stem, bank.questions[k].stem);
        EXPECT_EQ(r.answers, bank.questions[k].answers);
        EXPECT_EQ(r.correct, bank.questions[k].correct);
        EXPECT_EQ(r.multipleAnswer, bank.questions[k].multipleAnswer);
        EXPECT_EQ(r.category, bank.questions[k].category);
        EXPECT_EQ(r.explanation, bank.questions[k].explanation);
    }
}

} // namespace
} // namespace norvane::interchange
