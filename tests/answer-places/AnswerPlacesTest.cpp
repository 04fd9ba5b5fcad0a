// Questions of two and three answers from the bank source to the screen: the compiler takes
// them, the store holds empty texts in the places they leave, and the exam, show-answer,
// wrong-answers and bank-review windows leave those places blank (hidden: nothing to tick, no
// Tab stop, nothing a screen reader reads as an answer), while the score counts them as any.
#include "app/EditionProfile.h"
#include "exam/ExamWindows.h"
#include "results/ResultsWindows.h"
#include "review/ReviewWindows.h"
#include "store/Database.h"
#include "store/Random.h"
#include "tests/shell/ShellHarness.h"
#include "tools/bank-compiler/Compiler.h"
#include "ui/ControlName.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace norvane::testing {
namespace {

// The fixture's bank: how many answers each question offers.
const std::map<long, int> kAnswerCount{{1, 2}, {2, 3}, {3, 3}, {4, 4}};

app::EditionProfile fewAnswersProfile()
{
    app::EditionProfile profile = app::quonDemoProfile();
    profile.questionsPerExam = 4;
    return profile;
}

// Seen on the window, and on screen for the accessibility bus (a hidden control is not offered
// to a screen reader).
bool shown(QWidget* control)
{
    const bool visible = control->isVisibleTo(control->window());
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
    EXPECT_NE(node, nullptr);
    if (node) {
        EXPECT_EQ(node->state().invisible, !visible) << control->objectName().toStdString();
    }
    return visible;
}

// The shell's windows and every question window on the fixture bank as the compiler builds it.
struct FewAnswersProgram : ShellHarness {
    FewAnswersProgram() : ShellHarness(profile())
    {
        tools::CompileRequest request;
        request.shape = {"few", "few", 1, 4};
        request.storeFileName = profile().storeFileName;
        request.banksDir = NORVANE_ANSWER_PLACES_FIXTURES;
        request.outDir = store.dir();
        compiled = tools::compileEdition(request, diagnostics);
        context.setDrawRandom(std::make_unique<store::FixedSeedRandom>(2009));
        exam::registerExamWindows(context);
        results::registerResultsWindows(context);
        review::registerReviewWindows(context);
        context.windows.show("Form1");
    }
    static const app::EditionProfile& profile()
    {
        static const app::EditionProfile few = fewAnswersProfile();
        return few;
    }

    template <class C> C* control(const std::string& w, const QString& name)
    {
        C* found = window(w).control<C>(name);
        EXPECT_NE(found, nullptr) << w << ": " << name.toStdString();
        return found;
    }
    void click(const std::string& w, const char* button) { control<QPushButton>(w, QString::fromLatin1(button))->click(); }
    long idOn(const std::string& w, const char* box) { return control<ui::TextBox>(w, QString::fromLatin1(box))->text().toLong(); }

    std::vector<std::vector<std::string>> rows(const std::string& sql)
    {
        store::Database db = store::Database::open(store.dir(), profile().storeFileName);
        store::RecordSet set = db.openRecordSet(sql, store::RecordSetKind::Snapshot);
        std::vector<std::vector<std::string>> out;
        for (long r = 0; r < set.recordCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < set.fieldCount(); ++c) {
                const store::Value value = set.fieldAt(r, set.fieldName(c));
                row.push_back(value.isNull() ? "NULL" : value.toText());
            }
            out.push_back(row);
        }
        return out;
    }

    tools::Diagnostics diagnostics;
    bool compiled = false;
};

// For each of the four places of a question window: whether it shows, checked against its
// controls, which show exactly with it.
struct PlaceControls {
    QString answerBox;
    std::vector<QString> choices; // shown with a filled place (those of the answer kind on show)
};

std::vector<bool> placesShown(FewAnswersProgram& p, const std::string& w, const std::vector<PlaceControls>& places)
{
    std::vector<bool> out;
    for (const PlaceControls& place : places) {
        const bool filled = shown(p.control<QWidget>(w, place.answerBox));
        for (const QString& choice : place.choices)
            EXPECT_EQ(shown(p.control<QWidget>(w, choice)), filled) << w << ": " << choice.toStdString();
        out.push_back(filled);
    }
    return out;
}

std::vector<bool> firstPlaces(int count)
{
    std::vector<bool> out(4, false);
    for (int k = 0; k < count; ++k)
        out[static_cast<size_t>(k)] = true;
    return out;
}

// The exam's places for the question on show: option buttons for a single answer, check boxes
// for a multiple one; the other kind stays hidden in every place.
std::vector<bool> examPlaces(FewAnswersProgram& p)
{
    const bool single = p.control<ui::TextBox>("Form211", QStringLiteral("Text3"))->text() == "single_answer";
    static constexpr int kBoxes[4] = {1, 2, 4, 5};
    std::vector<PlaceControls> places;
    for (int k = 1; k <= 4; ++k) {
        const QString shownKind = (single ? QStringLiteral("Option%1") : QStringLiteral("Check%1")).arg(k);
        const QString otherKind = (single ? QStringLiteral("Check%1") : QStringLiteral("Option%1")).arg(k);
        EXPECT_FALSE(shown(p.control<QWidget>("Form211", otherKind))) << otherKind.toStdString();
        places.push_back({ui::indexedName("text2", kBoxes[k - 1]), {shownKind}});
    }
    return placesShown(p, "Form211", places);
}

TEST(AnswerPlaces, TheCompilerStoresEmptyTextsForTheMissingAnswersAndKeysOnlyGivenOnes)
{
    FewAnswersProgram p;
    ASSERT_TRUE(p.compiled) << p.diagnostics.text();
    EXPECT_FALSE(p.diagnostics.hasErrors());
    using Rows = std::vector<std::vector<std::string>>;
    for (const char* table : {"RAV_Exam1", "RAV_Exam11"})
        EXPECT_EQ(p.rows(std::string("SELECT ID, answer1, answer2, answer3, answer4 FROM ") + table + " ORDER BY ID"),
                  (Rows{{"1", "True", "False", "", ""},
                        {"2", "pwd", "cd", "ls", ""},
                        {"3", "ext4", "HTTP", "NTFS", ""},
                        {"4", "80", "443", "21", "22"}}))
            << table;
    EXPECT_EQ(p.rows("SELECT ID, correctanswer1, correctanswer2, correctanswer3, correctanswer4 FROM RAV_Exam11"
                     " ORDER BY ID"),
              (Rows{{"1", "1", "0", "0", "0"}, {"2", "1", "0", "0", "0"}, {"3", "1", "0", "1", "0"}, {"4", "0", "1", "0", "0"}}));
}

TEST(AnswerPlaces, EveryQuestionWindowLeavesTheEmptyPlacesBlankAndTheScoreCountsRight)
{
    FewAnswersProgram p;
    ASSERT_TRUE(p.compiled) << p.diagnostics.text();
    p.context.run.examCode = 1;
    p.context.run.candidateName = "Ada Candidate";
    p.context.windows.show("Form211");
    ASSERT_TRUE(p.visible("Form211"));
    QWidget& examForm = p.window("Form211").form();

    bool showAnswerSeen = false;
    for (int i = 0; i < 4; ++i) {
        const long id = p.idOn("Form211", "Text1");
        SCOPED_TRACE("exam, question " + std::to_string(id));
        const int count = kAnswerCount.at(id);
        EXPECT_EQ(examPlaces(p), firstPlaces(count));

        if (id == 1) {
            // True/false: the arrow keys move among the two options only, never onto a blank place.
            auto* second = p.control<ui::OptionButton>("Form211", QStringLiteral("Option2"));
            QApplication::setActiveWindow(&examForm);
            second->setFocus();
            for (int press = 0; press < 3; ++press)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            for (int k = 3; k <= 4; ++k)
                EXPECT_FALSE(p.control<QCheckBox>("Form211", QStringLiteral("Check%1").arg(k))->isChecked());
            // The candidate answers it wrongly: False.
            second->click();
        } else if (id == 3) {
            // Tab goes from the question through the three check boxes and on past the blank place.
            QApplication::setActiveWindow(&examForm);
            p.control<ui::TextBox>("Form211", ui::indexedName("text2", 0))->editor()->setFocus();
            QStringList reached;
            for (int step = 0; step < 8 && !reached.contains(QStringLiteral("cmdEndExam")); ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* focus = QApplication::focusWidget();
                const QString name = focus ? focus->objectName() : QString();
                if (name != QStringLiteral("Picture1"))
                    reached << name;
            }
            EXPECT_EQ(reached.join(QLatin1Char(' ')).toStdString(), "Check1 Check2 Check3 cmdEndExam");
            p.control<QCheckBox>("Form211", QStringLiteral("Check1"))->click();
            p.control<QCheckBox>("Form211", QStringLiteral("Check3"))->click();

            // Show Answer: the key of three answers, the fourth place blank.
            p.click("Form211", "Command1");
            ASSERT_TRUE(p.visible("Form5"));
            std::vector<PlaceControls> places;
            for (int k = 1; k <= 4; ++k)
                places.push_back({ui::indexedName("text2", k + 1), {QStringLiteral("Check%1").arg(k)}});
            EXPECT_EQ(placesShown(p, "Form5", places), firstPlaces(3));
            EXPECT_TRUE(p.control<QCheckBox>("Form5", QStringLiteral("Check3"))->isChecked());
            p.click("Form5", "cmdEnd");
            ASSERT_TRUE(p.visible("Form211"));
            EXPECT_EQ(p.idOn("Form211", "Text1"), 3);
            showAnswerSeen = true;
        } else {
            const int key = id == 2 ? 1 : 2;
            p.control<ui::OptionButton>("Form211", QStringLiteral("Option%1").arg(key))->click();
        }
        if (i < 3)
            p.click("Form211", "CmdNextQ");
    }
    EXPECT_TRUE(showAnswerSeen);
    // The blank places were never ticked, by any way.
    EXPECT_EQ(p.rows("SELECT count(*) FROM RAV_Exam1 WHERE (answer3 = '' AND correctanswer3 <> 0)"
                     " OR (answer4 = '' AND correctanswer4 <> 0)"),
              (std::vector<std::vector<std::string>>{{"0"}}));

    p.click("Form211", "cmdEndExam");
    ASSERT_TRUE(p.visible("Form3"));
    // Three of four right: the true/false question alone was answered wrongly.
    EXPECT_EQ(p.control<QLabel>("Form3", QStringLiteral("lblScoreObtained"))->text(), QStringLiteral("750/1000"));

    // The wrong answers: the true/false question, its two blank places hidden with both flags.
    p.click("Form3", "CmdAnswers");
    ASSERT_TRUE(p.visible("Form41"));
    {
        SCOPED_TRACE("wrong answers");
        EXPECT_EQ(p.control<ui::TextBox>("Form41", QStringLiteral("Text1"))->text().toStdString(),
                  "A network switch forwards frames by their destination MAC address.");
        const char* keys[4] = {"Chk1", "chk2", "ch3", "Ch4"};
        std::vector<PlaceControls> places;
        for (int k = 1; k <= 4; ++k)
            places.push_back({QStringLiteral("Text%1").arg(k + 1),
                              {QString::fromLatin1(keys[k - 1]), QStringLiteral("ChkYourChoice%1").arg(k)}});
        EXPECT_EQ(placesShown(p, "Form41", places), firstPlaces(2));
        EXPECT_TRUE(p.control<QCheckBox>("Form41", QStringLiteral("Chk1"))->isChecked());
        EXPECT_TRUE(p.control<QCheckBox>("Form41", QStringLiteral("ChkYourChoice2"))->isChecked());
    }
    p.click("Form41", "cmdScoreRep");

    // The bank review: each question in turn, by ID.
    p.context.windows.show("Form11");
    ASSERT_TRUE(p.visible("Form11"));
    static constexpr int kReviewBoxes[4] = {1, 2, 4, 5};
    for (int i = 0; i < 4; ++i) {
        const long id = p.idOn("Form11", "Text1");
        SCOPED_TRACE("bank review, question " + std::to_string(id));
        const bool single = id != 3;
        std::vector<PlaceControls> places;
        for (int k = 1; k <= 4; ++k) {
            const QString shownKind = (single ? QStringLiteral("Option%1") : QStringLiteral("Check%1")).arg(k);
            const QString otherKind = (single ? QStringLiteral("Check%1") : QStringLiteral("Option%1")).arg(k);
            EXPECT_FALSE(shown(p.control<QWidget>("Form11", otherKind)));
            places.push_back({ui::indexedName("text2", kReviewBoxes[k - 1]), {shownKind}});
        }
        EXPECT_EQ(placesShown(p, "Form11", places), firstPlaces(kAnswerCount.at(id)));
        p.click("Form11", "CmdNextQ");
    }
}

} // namespace
} // namespace norvane::testing
