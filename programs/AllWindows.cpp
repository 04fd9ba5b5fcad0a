/*
 * Registers every window by calling each part's registration in turn on the one context; only the
 * shell's call receives `withMainWindow`, so a caller that adds its own main window passes false
 * and still gets every other window.
 */
#include "programs/AllWindows.h"

#include "exam/ExamWindows.h"
#include "history/HistoryWindows.h"
#include "results/ResultsWindows.h"
#include "review/ReviewWindows.h"
#include "shell/ShellWindows.h"
#include "study/practice/PracticeWindows.h"
#include "study/timing/TimingWindows.h"

namespace norvane::programs {

void registerAllWindows(app::AppContext& context, bool withMainWindow)
{
    shell::registerShellWindows(context, withMainWindow);
    exam::registerExamWindows(context);
    results::registerResultsWindows(context);
    review::registerReviewWindows(context);
    history::registerHistoryWindows(context);
    study::practice::registerPracticeWindows(context);
    study::timing::registerTimingWindows(context);
}

} // namespace norvane::programs
