#include "programs/AllWindows.h"

#include "results/ResultsWindows.h"
#include "shell/ShellWindows.h"

namespace norvane::programs {

void registerAllWindows(app::AppContext& context)
{
    shell::registerShellWindows(context);
    results::registerResultsWindows(context);
}

} // namespace norvane::programs
