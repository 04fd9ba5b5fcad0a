// The program a kill campaign kills: one edition started in a folder holding its store, taken
// through two exams, each to its score sheet and Exit, by its real widgets, offscreen and with manual timers. The marks, moves and
// look-ups come from a seed. Each step is logged before it starts and after it returns (see
// KillLog.h), so the parent that kills this process knows which marks the store must hold.
// With "session-end" the second exam stops at its first question, answered and not yet saved,
// and the program waits in its event loop for the end of the session (SIGTERM, SIGHUP), which
// ends it as the program's own main does.
//   kill_driver <folder> <log file> <seed> [session-end]
// Exit status: 0 when every step went through, 2 when the program misbehaved (the reason is
// the log's "fail" line), 3 when another copy held the store.
#include "app/AppContext.h"
#include "app/SessionEnd.h"
#include "app/SingleCopy.h"
#include "app/Startup.h"
#include "exam/ExamWindows.h"
#include "history/HistoryFile.h"
#include "results/ResultsWindows.h"
#include "shell/ShellWindows.h"
#include "store/Database.h"
#include "store/Random.h"
#include "tests/reliability/KillLog.h"
#include "ui/ClickablePictureBox.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"
#include "ui/testing/ScriptedServices.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace norvane::testing {
namespace {

// A step the program did not take as it should: logged, and the driver ends.
struct Misbehaviour {
    std::string reason;
};

class KillDriver {
public:
    KillDriver(const std::filesystem::path& folder, const std::filesystem::path& logFile, unsigned seed)
        : random_(seed), log_(logFile),
          context_(app::quonProfile(), folder, services_.services(), [] { QCoreApplication::exit(0); })
    {
        context_.windows.setManualTimers(true);
        context_.setDrawRandom(std::make_unique<store::FixedSeedRandom>(seed));
        auto clock = std::make_unique<app::ManualClock>();
        time_ = clock.get();
        context_.setMonotonicClock(std::move(clock));
        shell::registerShellWindows(context_);
        exam::registerExamWindows(context_);
        results::registerResultsWindows(context_);
    }

    // The phases of a run, in order: two exams, each left through the score sheet's Exit.
    int run()
    {
        using Phase = void (KillDriver::*)();
        static constexpr Phase kPhases[] = {&KillDriver::startProgram, &KillDriver::openExam, &KillDriver::answerExam,
                                            &KillDriver::endExam,      &KillDriver::exitExam, &KillDriver::openExam,
                                            &KillDriver::answerExam,   &KillDriver::endExam,  &KillDriver::exitExam};
        try {
            for (Phase phase : kPhases)
                (this->*phase)();
        } catch (const Misbehaviour& m) {
            log_.fail(m.reason);
            return 2;
        }
        log_.end();
        return 0;
    }

    // One exam to its end, then the next one's first question answered, and the session ends.
    int runToSessionEnd()
    {
        try {
            startProgram();
            openExam();
            answerExam();
            endExam();
            exitExam();
            openExam();
            awaitSessionEnd();
        } catch (const Misbehaviour& m) {
            log_.fail(m.reason);
            return 2;
        }
        log_.end();
        return 0;
    }

    bool anotherCopyRuns() const { return anotherCopy_; }

private:
    // ---- the phases
    void startProgram()
    {
        step("Start", [this] {
            lock_ = std::make_unique<app::SingleCopyLock>(context_.workDir, context_.profile.storeFileName);
            if (!app::mayStart(context_, *lock_)) {
                anotherCopy_ = true;
                throw Misbehaviour{"another copy holds the store"};
            }
            app::Main(context_);
        });
        expect(visible("Form1"), "the main window is not on screen");
    }

    void openExam()
    {
        bank_ = 1 + pick(context_.profile.bankCount);
        step("ChooseExam", [this] {
            services_.input.answers.push_back(std::string("Candidate"));
            trigger("Form1", "mnuExamsub" + std::to_string(bank_));
        });
        expect(visible("frmSplash"), "the test information is not on screen");
        step("InformationNext", [this] { click("frmSplash", "Command1"); });
        expect(visible("Dialog"), "the notice is not on screen");
        // The opening's draw clears the bank's marks, left there by a killed run or not.
        log_.beginReset(++steps_, "NoticeOk", bank_);
        act("NoticeOk", [this] { click("Dialog", "OKButton"); });
        expect(visible("Form211"), "the exam window is not on screen");
        expect(numberOnShow() == 1, "the exam does not open on question 1");
        expect(marksInBank() == 0, "the exam opened with " + std::to_string(marksInBank()) + " marks left in its bank");
    }

    // Marks, look-ups and moves until the last question has been on show.
    void answerExam()
    {
        const int last = context_.profile.questionsPerExam;
        int number = 1;
        bool reachedLast = false;
        while (!reachedLast) {
            if (chance(3, 4))
                step("Mark", [this] { markAnswers(); });
            if (chance(1, 8))
                step("Tick", [this] {
                    for (int seconds = 1 + pick(30); seconds > 0; --seconds) {
                        time_->advance(std::chrono::seconds(1));
                        window("Form211").fireTimerTicks(1);
                    }
                });
            if (chance(1, 10))
                lookAtAnswer();
            if (exhibitButton()->isVisible() && chance(1, 4))
                lookAtExhibit();
            const bool back = number > 1 && chance(1, 6);
            saveStep(back ? "Previous" : "Next", [this, back] { click("Form211", back ? "cmdPrevQ" : "CmdNextQ"); });
            number = back ? number - 1 : std::min(number + 1, last);
            expect(numberOnShow() == number, "the move showed question " + std::to_string(numberOnShow()) +
                                                 " instead of " + std::to_string(number));
            reachedLast = number == last;
        }
    }

    void endExam()
    {
        if (chance(1, 2))
            step("Mark", [this] { markAnswers(); });
        saveStep("EndExam", [this] { click("Form211", "cmdEndExam"); });
        expect(visible("Form3"), "End Exam did not show the score sheet");
        expect(!visible("Form211"), "End Exam left the exam window on screen");
    }

    // Exit clears the bank's marks and leads back to the main window.
    void exitExam()
    {
        log_.beginReset(++steps_, "Exit", bank_);
        window("Form3").fireTimerTicks(); // the sheet's first half second is over
        act("Exit", [this] { click("Form3", "CmdExit"); });
        expect(visible("Form1"), "Exit did not lead back to the main window");
        expect(context_.windows.live("Form211") == nullptr, "Exit left the exam window");
    }

    // The question on show answered and left unsaved; the end of the session must save it.
    void awaitSessionEnd()
    {
        auto& exam = window("Form211");
        if (auto* option = exam.control<ui::OptionButton>(QStringLiteral("Option2")); option->isVisible())
            QTest::mouseClick(option, Qt::LeftButton);
        else
            QTest::mouseClick(check(2), Qt::LeftButton);
        expect(marksOnShow()[1], "the answer was not ticked");
        const app::SessionEnd sessionEnd(context_, [](const std::string& line) {
            std::fprintf(stderr, "kill_driver: %s\n", line.c_str());
        });
        saveStep("AwaitSessionEnd", [this] { QApplication::exec(); });
        expect(context_.windows.programEnded(), "the event loop ended without the program's end");
        try {
            history::HistoryFile(context_.workDir).fold();
        } catch (const history::HistoryError& failure) {
            throw Misbehaviour{std::string("the history was not folded: ") + failure.what()};
        }
    }

    // ---- look-ups during the exam
    void lookAtAnswer()
    {
        const long id = idOnShow();
        const Marks pending = marksOnShow();
        step("ShowAnswer", [this] { click("Form211", "Command1"); });
        expect(visible("Form5"), "the show-answer window is not on screen");
        step("AnswerReturn", [this] { click("Form5", "cmdEnd"); });
        expect(visible("Form211"), "Return did not lead back to the exam");
        expect(idOnShow() == id && marksOnShow() == pending, "the marks on show changed over the answer look-up");
    }

    void lookAtExhibit()
    {
        step("Exhibit", [this] { exhibitButton()->click(); });
        expect(visible("Form2C"), "the exhibit viewer is not on screen");
        step("ExhibitReturn", [this] { click("Form2C", "Command1"); });
        expect(visible("Form211"), "Return did not lead back to the exam");
    }

    // Single choice: one option by the mouse. Multiple choice: each box toggled to a drawn pattern.
    void markAnswers()
    {
        auto& exam = window("Form211");
        auto* firstOption = exam.control<ui::OptionButton>(QStringLiteral("Option1"));
        if (firstOption->isVisible()) {
            const int k = 1 + pick(4);
            QTest::mouseClick(exam.control<ui::OptionButton>(QStringLiteral("Option%1").arg(k)), Qt::LeftButton);
            return;
        }
        for (int k = 1; k <= 4; ++k) {
            QCheckBox* box = check(k);
            if (box->isChecked() != chance(1, 2))
                QTest::mouseClick(box, Qt::LeftButton);
        }
    }

    // ---- steps and their log
    void step(const std::string& name, const std::function<void()>& action)
    {
        log_.begin(++steps_, name);
        act(name, action);
    }
    // A step that writes the marks on show to the store.
    void saveStep(const std::string& name, const std::function<void()>& action)
    {
        log_.begin(++steps_, name, bank_, idOnShow(), marksOnShow());
        act(name, action);
    }
    void act(const std::string& name, const std::function<void()>& action)
    {
        action();
        expect(services_.messages.calls.empty(),
               name + " showed a message: " + (services_.messages.calls.empty() ? "" : services_.messages.calls[0].text));
        log_.done(steps_);
    }
    void expect(bool ok, const std::string& reason) const
    {
        if (!ok)
            throw Misbehaviour{reason};
    }

    bool chance(int in, int of) { return pick(of) < in; }
    int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    // ---- the program's controls
    ui::Window& window(const char* name) { return context_.windows.instance(name); }
    bool visible(const char* name) const
    {
        const ui::Window* w = context_.windows.live(name);
        return w && w->isVisible();
    }
    void click(const char* windowName, const char* button)
    {
        window(windowName).control<QPushButton>(QString::fromLatin1(button))->click();
    }
    void trigger(const char* windowName, const std::string& entry)
    {
        window(windowName).form().findChild<QAction*>(QString::fromStdString(entry))->trigger();
    }
    QCheckBox* check(int k) { return window("Form211").control<QCheckBox>(QStringLiteral("Check%1").arg(k)); }
    ui::ClickablePictureBox* exhibitButton()
    {
        return window("Form211").control<ui::ClickablePictureBox>(QStringLiteral("Picture1"));
    }
    long idOnShow() { return window("Form211").control<ui::TextBox>(QStringLiteral("Text1"))->text().toLong(); }
    int numberOnShow() { return window("Form211").control<QLabel>(QStringLiteral("LblRec_Count"))->text().toInt(); }
    // Rows of the exam's bank that hold a mark, read from the store.
    long marksInBank()
    {
        const std::string w = "RAV_Exam" + std::to_string(bank_);
        store::Database db = store::Database::open(context_.workDir, context_.profile.storeFileName);
        return db
            .openRecordSet("SELECT count(*) FROM " + w + " WHERE " + w + ".correctanswer1 <> 0 OR " + w
                               + ".correctanswer2 <> 0 OR " + w + ".correctanswer3 <> 0 OR " + w + ".correctanswer4 <> 0",
                           store::RecordSetKind::Snapshot)
            .field(0)
            .toInt();
    }
    Marks marksOnShow()
    {
        Marks m{};
        for (int k = 0; k < 4; ++k)
            m[k] = check(k + 1)->isChecked();
        return m;
    }

    std::mt19937 random_;
    KillLogWriter log_;
    ui::testing::ScriptedServices services_;
    app::AppContext context_;
    std::unique_ptr<app::SingleCopyLock> lock_;
    app::ManualClock* time_ = nullptr; // the countdown's clock, one second on per tick
    int bank_ = 1;
    int steps_ = 0;
    bool anotherCopy_ = false;
};

} // namespace
} // namespace norvane::testing

int main(int argc, char** argv)
{
    const bool sessionEnd = argc == 5 && std::string(argv[4]) == "session-end";
    if (argc != 4 && !sessionEnd) {
        std::fputs("usage: kill_driver <folder> <log file> <seed> [session-end]\n", stderr);
        return 64;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    norvane::testing::KillDriver driver(argv[1], argv[2], static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)));
    const int status = sessionEnd ? driver.runToSessionEnd() : driver.run();
    return status == 2 && driver.anotherCopyRuns() ? 3 : status;
}
