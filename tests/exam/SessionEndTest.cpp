// The end of the desktop session (SIGTERM, SIGHUP) during an exam ends the program as Exit
// would: the answers ticked on the question on show, never moved away from, are saved first; a
// save that fails is written to the log and the program still ends.
#include "app/SessionEnd.h"
#include "tests/exam/ExamProgram.h"
#include "ui/OptionButton.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace norvane::testing {
namespace {

// Answer 3 ticked the candidate's way: its option button or its check box.
void tickThird(ExamProgram& program)
{
    auto* option = program.examControl<ui::OptionButton>(QStringLiteral("Option3"));
    if (option && option->isVisible())
        QTest::mouseClick(option, Qt::LeftButton);
    else
        tickThird(program);
}

// Lets the event loop see the signal, as it would while the candidate reads.
bool awaitEnd(const ExamProgram& program)
{
    QElapsedTimer waited;
    waited.start();
    while (program.programEnds == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return program.programEnds == 1;
}

// quon_demo's exam on its first question with answer 3 ticked, not yet saved, and the end of
// the session awaited.
struct ExamInSession {
    ExamInSession() : program(app::quonDemoProfile())
    {
        program.fillBank(1, 15);
        program.startExam();
        sessionEnd = std::make_unique<app::SessionEnd>(program.context,
                                                       [this](const std::string& line) { log.push_back(line); });
        id = program.idOnShow();
        tickThird(program);
    }
    bool thirdStored() { return program.storedMarks(1, id)[2]; }

    ExamProgram program;
    std::vector<std::string> log;
    std::unique_ptr<app::SessionEnd> sessionEnd;
    long id = 0;
};

TEST(SessionEnd, SigtermOrSighupSavesTheQuestionOnShowAndEndsTheProgram)
{
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        ExamInSession exam;
        ASSERT_FALSE(exam.thirdStored()) << "ticked, not yet saved";
        std::raise(signal);
        ASSERT_TRUE(awaitEnd(exam.program));
        EXPECT_TRUE(exam.thirdStored());
        EXPECT_TRUE(exam.program.context.windows.programEnded());
        EXPECT_TRUE(exam.log.empty());
        // Gone with its owner: the signal's default comes back.
        exam.sessionEnd.reset();
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL);
    }
}

TEST(SessionEnd, ASaveThatFailsIsLoggedAndTheProgramStillEnds)
{
    ExamInSession exam;
    exam.program.store.exec("CREATE TRIGGER refuse BEFORE UPDATE ON RAV_Exam1 BEGIN SELECT RAISE(ABORT, 'database or"
                            " disk is full'); END;");
    std::raise(SIGTERM);
    ASSERT_TRUE(awaitEnd(exam.program));
    EXPECT_FALSE(exam.thirdStored());
    ASSERT_EQ(exam.log.size(), 1u);
    EXPECT_NE(exam.log[0].find("SIGTERM"), std::string::npos) << exam.log[0];
    EXPECT_NE(exam.log[0].find("could not be saved"), std::string::npos) << exam.log[0];
    EXPECT_NE(exam.log[0].find("disk is full"), std::string::npos) << exam.log[0];
    EXPECT_TRUE(exam.program.services.messages.calls.empty()) << "nobody is left to read a box";
}

} // namespace
} // namespace norvane::testing
