#include "programs/AllWindows.h"

#include "shell/ShellWindows.h"

namespace norvane::programs {

void registerAllWindows(app::AppContext& context)
{
    shell::registerShellWindows(context);
}

} // namespace norvane::programs
