#include "programs/AllWindows.h"

#include "review/ReviewWindows.h"
#include "shell/ShellWindows.h"

namespace norvane::programs {

void registerAllWindows(app::AppContext& context)
{
    shell::registerShellWindows(context);
    review::registerReviewWindows(context);
}

} // namespace norvane::programs
