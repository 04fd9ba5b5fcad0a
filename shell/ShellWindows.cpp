#include "shell/ShellWindows.h"

#include "app/AppContext.h"
#include "shell/Dialog.h"
#include "shell/Form1.h"
#include "shell/WindowNames.h"
#include "shell/frmSplash.h"

namespace norvane::shell {

void registerShellWindows(app::AppContext& context)
{
    app::AppContext* c = &context;
    context.windows.add(kMainWindow, [c] { return std::make_unique<Form1>(*c); });
    context.windows.add(kTestInformation, [c] { return std::make_unique<frmSplash>(*c); });
    context.windows.add(kNotice, [c] { return std::make_unique<Dialog>(*c); });
    // The information screens and the About box join here.
}

} // namespace norvane::shell
