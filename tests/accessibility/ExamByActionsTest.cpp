// An exam in each program taken through the accessibility interfaces alone, as a switch-access
// or voice-control tool takes it: controls found by their role and name, every step a Press or a
// Toggle, no mouse and no key event. The answers given by Toggle reach the store, and the
// question number and the countdown, read as a screen reader reads them, follow the exam.
#include "exam/Clock.h"
#include "exam/FormatClock.h"
#include "tests/accessibility/AccessibleProgram.h"
#include "tests/accessibility/AccessibleTree.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <array>
#include <map>

namespace norvane::testing {
namespace {

class ExamByActions : public ::testing::TestWithParam<const char*> {
protected:
    ExamByActions() : program(*app::findEditionProfile(GetParam())) {}

    QWidget& form(const char* window) { return program.window(window).form(); }

    // The control of a window with that role and name, as the candidate's tool finds it.
    QAccessibleInterface& control(const char* window, QAccessible::Role role, const QString& name)
    {
        for (QAccessibleInterface* node : reachableControls(form(window)))
            if (node->role() == role && nameOf(*node) == name)
                return *node;
        throw std::runtime_error(std::string(window) + ": no control named " + name.toStdString());
    }
    // The value that the caption labels, as a screen reader reads it.
    std::string valueLabelledBy(const char* window, const QString& caption)
    {
        for (QAccessibleInterface* node : reachableControls(form(window)))
            if (labelledBy(*node).contains(caption))
                return nameOf(*node).toStdString();
        return "(nothing labelled by " + caption.toStdString() + ")";
    }
    void press(const char* window, const QString& button)
    {
        doAction(control(window, QAccessible::Button, button), QAccessibleActionInterface::pressAction());
    }
    // Ticks answer k (1-based) of the question on show, by the option button or the check box
    // that shows.
    void toggleAnswer(int k)
    {
        // Each answer control says its answer: "Answer 2: ...".
        const QString name = QStringLiteral("Answer %1: ").arg(k);
        for (QAccessible::Role role : {QAccessible::RadioButton, QAccessible::CheckBox})
            for (QAccessibleInterface* node : reachableControls(form("Form211")))
                if (node->role() == role && nameOf(*node).startsWith(name)) {
                    doAction(*node, QAccessibleActionInterface::toggleAction());
                    return;
                }
        throw std::runtime_error("no answer control " + name.toStdString());
    }
    std::array<bool, 4> storedMarks(long id)
    {
        std::array<bool, 4> out{};
        const std::string row = program.store.column(
            "SELECT correctanswer1 || correctanswer2 || correctanswer3 || correctanswer4 FROM RAV_Exam1 WHERE ID = "
            + std::to_string(id))[0];
        for (int k = 0; k < 4; ++k)
            out[k] = row[static_cast<size_t>(k)] != '0';
        return out;
    }

    AccessibleProgram program;
};

TEST_P(ExamByActions, MarksReachTheStoreAndTheNumberAndCountdownReadAsTheExamGoesOn)
{
    const app::EditionProfile& profile = program.profile();
    const int questions = profile.questionsPerExam;
    const std::int64_t limit = std::int64_t{profile.timeLimitMinutes} * 60;

    // The launch: the Exam menu's first entry, the name box (scripted), Next, OK.
    program.services.input.answers.push_back(std::string("Ada Candidate"));
    doAction(control("Form1", QAccessible::MenuItem, QString::fromStdString(profile.examMenu[0].caption).remove('&')),
             QAccessibleActionInterface::pressAction());
    press("frmSplash", QStringLiteral("Next >>"));
    press("Dialog", QStringLiteral("OK"));
    ASSERT_TRUE(program.visible("Form211"));
    EXPECT_EQ(valueLabelledBy("Form211", QStringLiteral("Time Left:")), exam::kClockBeforeFirstTick);

    // Every question answered from the key, one second of the countdown each; the pause control
    // stops the clock for a while on the way.
    std::map<long, std::array<bool, 4>> given;
    for (int i = 0; i < questions; ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        EXPECT_EQ(valueLabelledBy("Form211", QStringLiteral("Question No.")), std::to_string(i + 1));
        const long id = program.examControl<ui::TextBox>("Text1")->text().toLong();
        std::array<bool, 4> key{};
        const std::string keyRow = program.store.column(
            "SELECT correctanswer1 || correctanswer2 || correctanswer3 || correctanswer4 FROM RAV_Exam11 WHERE ID = "
            + std::to_string(id))[0];
        for (int k = 0; k < 4; ++k)
            if ((key[k] = keyRow[static_cast<size_t>(k)] != '0'))
                toggleAnswer(k + 1);
        given[id] = key;

        if (i == 1)
            press("Form211", QStringLiteral("Pause Timer"));
        program.passSeconds(program.window("Form211"), 1);
        if (i == 1) {
            EXPECT_EQ(valueLabelledBy("Form211", QStringLiteral("Time Left:")),
                      exam::FormatClock(limit - 1)) << "paused";
            press("Form211", QStringLiteral("Restart Timer"));
            program.passSeconds(program.window("Form211"), 1);
        }
        EXPECT_EQ(valueLabelledBy("Form211", QStringLiteral("Time Left:")),
                  exam::FormatClock(limit - (i + 1)));
        if (i + 1 < questions)
            press("Form211", QStringLiteral("Next Question"));
    }

    // Back one question: its answer, written when the exam moved off it, shows again.
    press("Form211", QStringLiteral("Previous Question"));
    EXPECT_EQ(valueLabelledBy("Form211", QStringLiteral("Question No.")), std::to_string(questions - 1));
    const long previous = program.examControl<ui::TextBox>("Text1")->text().toLong();
    EXPECT_EQ(storedMarks(previous), given.at(previous));
    for (int k = 0; k < 4; ++k) {
        const QString name = QStringLiteral("Answer %1: ").arg(k + 1);
        bool ticked = false;
        for (QAccessibleInterface* node : reachableControls(form("Form211")))
            if ((node->role() == QAccessible::RadioButton || node->role() == QAccessible::CheckBox)
                && nameOf(*node).startsWith(name))
                ticked = node->state().checked;
        EXPECT_EQ(ticked, given.at(previous)[static_cast<size_t>(k)]) << name.toStdString();
    }

    // End Exam writes the last marks; every answer given by Toggle is in the store.
    press("Form211", QStringLiteral("End Exam"));
    ASSERT_TRUE(program.visible("Form3"));
    ASSERT_EQ(static_cast<int>(given.size()), questions);
    for (const auto& [id, marks] : given)
        EXPECT_EQ(storedMarks(id), marks) << "question " << id;
    EXPECT_EQ(valueLabelledBy("Form3", QStringLiteral("Your Score:")), "1000/1000");
    EXPECT_TRUE(program.services.messages.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Programs, ExamByActions, ::testing::Values("quon", "vesko", "vesko_demo", "quon_demo"),
                         [](const auto& param) { return std::string(param.param); });

} // namespace
} // namespace norvane::testing
