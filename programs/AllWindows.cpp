#include "programs/AllWindows.h"

#include "exam/ExamWindows.h"
#include "shell/ShellWindows.h"

namespace norvane::programs {

void registerAllWindows(app::AppContext& context)
{
    shell::registerShellWindows(context);
    exam::registerExamWindows(context);
}

} // namespace norvane::programs
