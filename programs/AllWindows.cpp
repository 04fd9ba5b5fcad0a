#include "programs/AllWindows.h"

#include "results/ResultsWindows.h"
#include "exam/ExamWindows.h"
#include "shell/ShellWindows.h"

namespace norvane::programs {

void registerAllWindows(app::AppContext& context)
{
    shell::registerShellWindows(context);
    results::registerResultsWindows(context);
    exam::registerExamWindows(context);
}

} // namespace norvane::programs
