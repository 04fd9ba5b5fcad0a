#pragma once
// One edition's program in an exam test: the shell's windows, the exam's windows, a stand-in
// score sheet, a fixture store whose banks hold the questions the test asks for, a fixed draw
// seed and manual timers.
#include "exam/ExamWindows.h"
#include "exam/Form211.h"
#include "exam/FormatClock.h"
#include "tests/shell/ShellHarness.h"
#include "ui/TextBox.h"

#include <QCheckBox>
#include <QLabel>

#include <array>
#include <cstdint>
#include <fstream>

namespace norvane::testing {

// Questions 1..count of a bank: every third one multi-choice; odd IDs show the picture
// "small.png", IDs 4, 8, ... name the missing "gone.png", the rest have no exhibit.
inline std::vector<FixtureQuestion> numberedQuestions(int bank, int count)
{
    std::vector<FixtureQuestion> questions;
    for (int id = 1; id <= count; ++id) {
        FixtureQuestion q;
        q.id = id;
        q.type = id % 3 == 0 ? "multiple_answer" : "single_answer";
        q.key = id % 3 == 0 ? std::array<bool, 4>{true, false, true, false} : std::array<bool, 4>{false, true, false, false};
        q.diagram = id % 2 == 1 ? "small.png" : (id % 4 == 0 ? "gone.png" : "");
        q.question = "Bank " + std::to_string(bank) + " question " + std::to_string(id);
        questions.push_back(q);
    }
    return questions;
}

class ExamProgram : public ShellHarness {
public:
    explicit ExamProgram(const app::EditionProfile& profile) : ShellHarness(profile)
    {
        context.setDrawRandom(std::make_unique<store::FixedSeedRandom>(2009));
        exam::registerExamWindows(context);
        addStandIn("Form3");
        context.windows.show("Form1");
    }

    void fillBank(int bank, int count) { store.addQuestions(bank, numberedQuestions(bank, count)); }

    void startExam(int bank = 1)
    {
        context.run.examCode = bank;
        context.windows.show("Form211");
    }
    exam::Form211& exam() { return context.windows.instanceAs<exam::Form211>("Form211"); }
    template <class C> C* examControl(const QString& name) { return exam().control<C>(name); }
    QCheckBox* check(int k) { return examControl<QCheckBox>(QStringLiteral("Check%1").arg(k)); }
    QString clockText(const char* window = "Form211")
    {
        return window_(window).control<QLabel>(QStringLiteral("lblClock"))->text();
    }
    long idOnShow() { return examControl<ui::TextBox>(QStringLiteral("Text1"))->text().toLong(); }
    int numberOnShow() { return examControl<QLabel>(QStringLiteral("LblRec_Count"))->text().toInt(); }

    std::array<bool, 4> storedMarks(int bank, long id)
    {
        std::array<bool, 4> out{};
        for (int k = 0; k < 4; ++k)
            out[k] = store.count("SELECT correctanswer" + std::to_string(k + 1) + " FROM RAV_Exam" +
                                 std::to_string(bank) + " WHERE ID = " + std::to_string(id)) != 0;
        return out;
    }
    std::vector<std::string> drawOrder() { return store.column("SELECT ID FROM tblRandom ORDER BY sl_no"); }

    // The store file's change counter: one more for every write transaction committed to it.
    std::uint32_t storeChanges() const { return store.changeCounter(); }

    void writePicture(const std::string& name, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(QString::fromStdString((store.dir() / name).string()));
    }

private:
    ui::Window& window_(const char* name) { return context.windows.instance(name); }
};

} // namespace norvane::testing
