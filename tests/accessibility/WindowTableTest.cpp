// Every window of every program through Qt's accessibility interfaces, as a screen reader, a
// switch-access or a voice-control tool meets it: every control a candidate can reach has the
// role of a control and a name, every label that shows a value exposes that value (tied to its
// caption where it has one), the focus starts where the candidate starts, and every Press or
// Toggle a control offers does exactly what the candidate's click on it does. A new window is
// one more row of the table.
#include "tests/accessibility/AccessibleProgram.h"
#include "tests/accessibility/AccessibleTree.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <algorithm>
#include <memory>
#include <sstream>

namespace norvane::testing {
namespace {

struct ValueLabel {
    const char* label;
    const char* caption; // the caption's text; null when the value stands alone
};

struct WindowRow {
    const char* name;  // the row's name in the test's name
    std::string window;
    std::function<void(AccessibleProgram&)> open;
    const char* firstFocus; // the control that has the focus once the window opens
    std::vector<ValueLabel> values;
    int bank = 1; // a window of bank 2 or 3 exists only in the three-bank programs
};

// The window table.
const std::vector<WindowRow>& windowTable()
{
    static const std::vector<WindowRow> rows = {
        {"MainWindow", "Form1", [](AccessibleProgram&) {}, "", {}},
        {"TestInformation", "frmSplash",
         [](AccessibleProgram& p) {
             p.context.run.examCode = 1;
             p.context.windows.show("frmSplash");
         },
         "Text1", {{"lblProductName", nullptr}, {"lblVersion", nullptr}}},
        {"Notice", "Dialog",
         [](AccessibleProgram& p) {
             p.context.run.examCode = 1;
             p.context.windows.show("Dialog");
         },
         "OKButton", {}},
        {"ExamSingleChoice", "Form211",
         [](AccessibleProgram& p) {
             p.startExam(1);
             p.moveTo([&p] { return p.singleChoiceOnShow() && p.exhibitOnShow(); });
         },
         "text2(0)", {{"LblRec_Count", "Question No."}, {"lblClock", "Time Left:"}}},
        {"ExamMultiChoice", "Form211",
         [](AccessibleProgram& p) {
             p.startExam(p.profile().bankCount);
             p.moveTo([&p] { return !p.singleChoiceOnShow(); });
         },
         "text2(0)", {{"LblRec_Count", "Question No."}, {"lblClock", "Time Left:"}}},
        // The last minute: the warning line and the extension are on screen beside the rest.
        {"ExamLastMinute", "Form211",
         [](AccessibleProgram& p) {
             p.startExam(1);
             p.passSeconds(p.window("Form211"), p.profile().timeLimitMinutes * 60 - 59);
         },
         "text2(0)",
         {{"LblRec_Count", "Question No."}, {"lblClock", "Time Left:"}, {"lblTimeWarning", nullptr}}},
        {"ItemReview", "frmItemReview",
         [](AccessibleProgram& p) {
             p.startExam(1);
             p.context.windows.show("frmItemReview");
         },
         "lstItems", {{"lblSummary", nullptr}}},
        {"ShowAnswer", "Form5", [](AccessibleProgram& p) { p.showAnswer(1); }, "text2(0)", {{"lblClock", nullptr}}},
        {"ExhibitViewer", "Form2C", [](AccessibleProgram& p) { p.openExhibit(1); }, "Command1", {}},
        {"ExhibitViewerWithoutPicture", "Form2C", [](AccessibleProgram& p) { p.openExhibit(1, true); }, "Command1",
         {{"Picture1", nullptr}}},
        {"ScoreSheet", "Form3", [](AccessibleProgram& p) { p.scoreSheet(1); }, "cmdPrint",
         {{"lblExamTitle", nullptr},
          {"lblCandName", "Name"},
          {"lblExamDate", "Date"},
          {"lblPassScore", "Pass Score:"},
          {"lblScoreObtained", "Your Score:"},
          {"Label1", nullptr}}},
        {"WrongAnswers1", "Form41", [](AccessibleProgram& p) { p.wrongAnswers(1); }, "Text1", {}},
        {"WrongAnswers2", "Form42", [](AccessibleProgram& p) { p.wrongAnswers(2); }, "Text1", {}, 2},
        {"WrongAnswers3", "Form43", [](AccessibleProgram& p) { p.wrongAnswers(3); }, "Text1", {}, 3},
        {"BankReview1", "Form11", [](AccessibleProgram& p) { p.review(1); }, "text2(0)",
         {{"LblRec_Count11", "Question No."}, {"lblClock", nullptr}}},
        {"BankReview2", "Form12", [](AccessibleProgram& p) { p.review(2); }, "text2(0)",
         {{"LblRec_Count22", "Question No."}, {"lblClock", nullptr}},
         2},
        {"BankReview3", "Form13", [](AccessibleProgram& p) { p.review(3); }, "text2(0)",
         {{"LblRec_Count33", "Question No."}, {"lblClock", nullptr}},
         3},
        {"Navigation", "Form31", [](AccessibleProgram& p) { p.context.windows.show("Form31"); }, "Text1", {}},
        {"Certification", "Form32", [](AccessibleProgram& p) { p.context.windows.show("Form32"); }, "Text1", {}},
        {"ReadMe", "Form33", [](AccessibleProgram& p) { p.context.windows.show("Form33"); }, "Text1", {}},
        {"Ordering", "Form34", [](AccessibleProgram& p) { p.context.windows.show("Form34"); }, "Text2", {}},
        {"History", "frmHistory",
         [](AccessibleProgram& p) {
             // The charts as they are once drawn, right after the first paint.
             p.context.windows.show("frmHistory");
             p.context.windows.instance("frmHistory").form().grab();
             p.context.windows.instance("frmHistory").fireTimerTicks();
         },
         "tblAttempts", {}},
        {"Practice", "frmPractice", [](AccessibleProgram& p) { p.context.windows.show("frmPractice"); }, "cboBank",
         {{"lblCountWrong", nullptr}, {"lblCountMarked", nullptr}, {"lblCountDue", nullptr}, {"lblCountWeak", nullptr}}},
        {"Timing", "frmTiming", [](AccessibleProgram& p) { p.context.windows.show("frmTiming"); }, "optStandard",
         {{"lblLimit", nullptr}}},
        {"About", "frmAbout", [](AccessibleProgram& p) { p.context.windows.show("frmAbout"); }, "cmdOK",
         {{"lblTitle", nullptr}, {"lblVersion", nullptr}}},
    };
    return rows;
}

// The windows that move from question to question: after a move the focus is on the question
// box, whose name says where the candidate is ("Question 2 of 15"), so the new question is read.
struct MoveRow {
    const char* row;
    const char* next;     // the move
    const char* question; // the question box
    const char* number;   // the label showing the question's number, where the window has one
};
const MoveRow kMoveRows[] = {
    {"ExamSingleChoice", "CmdNextQ", "text2(0)", "LblRec_Count"},
    {"ExamMultiChoice", "CmdNextQ", "text2(0)", "LblRec_Count"},
    {"WrongAnswers1", "cmdNextQ", "Text1", nullptr},
    {"WrongAnswers2", "cmdNextQ", "Text1", nullptr},
    {"WrongAnswers3", "cmdNextQ", "Text1", nullptr},
    {"BankReview1", "CmdNextQ", "text2(0)", "LblRec_Count11"},
    {"BankReview2", "CmdNextQ", "text2(0)", "LblRec_Count22"},
    {"BankReview3", "CmdNextQ", "text2(0)", "LblRec_Count33"},
};

struct Case {
    const char* program;
    const WindowRow* row;
};

std::vector<Case> casesOf(std::initializer_list<const char*> programs)
{
    std::vector<Case> cases;
    for (const char* program : programs)
        for (const WindowRow& row : windowTable())
            if (row.bank <= app::findEditionProfile(program)->bankCount)
                cases.push_back({program, &row});
    return cases;
}

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.program << " " << c.row->window;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(info.param.program) + "_" + info.param.row->name;
}

// A program with the row's window opened, or null when this program has no such window.
std::unique_ptr<AccessibleProgram> opened(const Case& c)
{
    auto program = std::make_unique<AccessibleProgram>(*app::findEditionProfile(c.program));
    if (!program->context.windows.canShow(c.row->window))
        return nullptr;
    c.row->open(*program);
    QApplication::processEvents();
    if (!program->visible(c.row->window))
        throw std::runtime_error(c.row->window + " did not open");
    return program;
}

// The control that has the focus, by its name (a text box by its own name, not its editor's).
QString focusedControl(QWidget& form)
{
    QWidget* focus = form.focusWidget();
    if (!focus)
        return {};
    if (auto* box = qobject_cast<ui::TextBox*>(focus->parentWidget()))
        return box->objectName();
    return focus->objectName();
}

// The lines of `acted` and `clicked` that differ, each marked with the side it came from.
std::string differences(const std::string& acted, const std::string& clicked)
{
    const auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    };
    const std::vector<std::string> a = lines(acted), b = lines(clicked);
    std::string out;
    for (const std::string& line : a)
        if (std::find(b.begin(), b.end(), line) == b.end())
            out += "after the action: " + line + "\n";
    for (const std::string& line : b)
        if (std::find(a.begin(), a.end(), line) == a.end())
            out += "after the click:  " + line + "\n";
    return out;
}

class EveryWindow : public ::testing::TestWithParam<Case> {};

TEST_P(EveryWindow, ControlsHaveRolesAndNamesAndValueLabelsExposeTheirValues)
{
    const Case c = GetParam();
    auto program = opened(c);
    if (!program)
        GTEST_SKIP() << c.program << " has no " << c.row->window;
    QWidget& form = program->window(c.row->window).form();

    for (const std::string& problem : namingProblems(form))
        ADD_FAILURE() << problem;

    // A choice without a caption says the answer it stands for ("Answer 1: ip addr show"), so
    // a candidate hears the answer and its tick together.
    for (QAbstractButton* choice : form.findChildren<QAbstractButton*>()) {
        if (!choice->text().isEmpty() || !(qobject_cast<QCheckBox*>(choice) || qobject_cast<QRadioButton*>(choice)))
            continue;
        EXPECT_TRUE(choice->accessibleName().contains(QStringLiteral(": ")))
            << choice->objectName().toStdString() << " is named '" << choice->accessibleName().toStdString() << "'";
    }

    for (const ValueLabel& value : c.row->values) {
        SCOPED_TRACE(value.label);
        auto* label = form.findChild<QLabel*>(QString::fromLatin1(value.label));
        ASSERT_NE(label, nullptr);
        QAccessibleInterface& node = accessible(*label);
        EXPECT_FALSE(label->text().isEmpty());
        EXPECT_EQ(nameOf(node).toStdString(), label->text().toStdString()) << "the value is what a screen reader reads";
        if (value.caption) {
            EXPECT_TRUE(labelledBy(node).contains(QString::fromLatin1(value.caption)))
                << "labelled by: " << labelledBy(node).join(QStringLiteral(", ")).toStdString();
        }
    }
}

TEST_P(EveryWindow, TheFocusStartsWhereTheCandidateStarts)
{
    const Case c = GetParam();
    auto program = opened(c);
    if (!program)
        GTEST_SKIP() << c.program << " has no " << c.row->window;
    EXPECT_EQ(focusedControl(program->window(c.row->window).form()).toStdString(), c.row->firstFocus);
}

TEST_P(EveryWindow, AMoveReadsTheQuestionAndWhereItStands)
{
    const Case c = GetParam();
    const MoveRow* move = nullptr;
    for (const MoveRow& m : kMoveRows)
        if (std::string(m.row) == c.row->name)
            move = &m;
    if (!move)
        GTEST_SKIP() << c.row->name << " has no moves";
    auto program = opened(c);
    if (!program)
        GTEST_SKIP() << c.program << " has no " << c.row->window;
    QWidget& form = program->window(c.row->window).form();
    QApplication::setActiveWindow(&form);
    form.findChild<QPushButton*>(QString::fromLatin1(move->next))->setFocus();
    form.findChild<QPushButton*>(QString::fromLatin1(move->next))->click();
    QApplication::processEvents();

    ASSERT_EQ(focusedControl(form).toStdString(), move->question);
    const QString read = nameOf(accessible(*form.focusWidget()));
    const QRegularExpression place(QStringLiteral("^Question (\\d+) of (\\d+)"));
    const QRegularExpressionMatch where = place.match(read);
    ASSERT_TRUE(where.hasMatch()) << "what is read: " << read.toStdString();
    EXPECT_GE(where.captured(1).toInt(), 1);
    EXPECT_LE(where.captured(1).toInt(), where.captured(2).toInt());
    if (move->number) {
        EXPECT_EQ(where.captured(1), form.findChild<QLabel*>(QString::fromLatin1(move->number))->text());
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryWindow, ::testing::ValuesIn(casesOf({"quon", "vesko", "vesko_demo", "quon_demo"})),
                         caseName);

// Each Press or Toggle on one copy of the program, the candidate's click on the same control of
// another copy: both must end in the same state. One program of each shape (three banks, one
// bank) is enough: the other two run the same windows with other texts.
class EveryAction : public ::testing::TestWithParam<Case> {};

TEST_P(EveryAction, DoesWhatItsClickDoes)
{
    const Case c = GetParam();
    auto first = opened(c);
    if (!first)
        GTEST_SKIP() << c.program << " has no " << c.row->window;
    std::vector<std::pair<QString, QString>> actions; // control path, action
    for (QAccessibleInterface* node : reachableControls(first->window(c.row->window).form()))
        for (const QString& action : clickActions(*node))
            actions.emplace_back(pathOf(*node), action);
    first.reset();
    ASSERT_FALSE(actions.empty());

    for (const auto& [path, action] : actions) {
        SCOPED_TRACE(path.toStdString() + " " + action.toStdString());
        const auto find = [&](AccessibleProgram& p) -> QAccessibleInterface& {
            for (QAccessibleInterface* node : reachableControls(p.window(c.row->window).form()))
                if (pathOf(*node) == path)
                    return *node;
            throw std::runtime_error("no control " + path.toStdString());
        };
        std::string clicked;
        {
            auto program = opened(c);
            clickLikeACandidate(find(*program));
            QApplication::processEvents();
            clicked = program->observed();
        }
        auto program = opened(c);
        doAction(find(*program), action);
        QApplication::processEvents();
        EXPECT_EQ(differences(program->observed(), clicked), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryAction, ::testing::ValuesIn(casesOf({"quon", "quon_demo"})), caseName);

} // namespace
} // namespace norvane::testing
