/*
 * Registers a creation function for each shell window under its name in the context's window list.
 * The main window is registered only when withMainWindow is true.
 */
#include "shell/ShellWindows.h"

#include "app/AppContext.h"
#include "shell/Dialog.h"
#include "shell/Form1.h"
#include "shell/InformationScreen.h"
#include "shell/frmAbout.h"
#include "shell/frmSplash.h"
#include "ui/WindowNames.h"

namespace norvane::shell {

void registerShellWindows(app::AppContext& context, bool withMainWindow)
{
    // The factories capture a raw pointer to the context, so the context must outlive the window
    // list that holds them.
    app::AppContext* c = &context;
    if (withMainWindow)
        context.windows.add(ui::kMainWindow, [c] { return std::make_unique<Form1>(*c); });
    context.windows.add(ui::kTestInformation, [c] { return std::make_unique<frmSplash>(*c); });
    context.windows.add(ui::kNotice, [c] { return std::make_unique<Dialog>(*c); });
    // screen is captured by value, which gives four separate factories for screens 1 to 4.
    for (int screen = 1; screen <= 4; ++screen)
        context.windows.add(ui::informationWindow(screen),
                            [c, screen] { return std::make_unique<InformationScreen>(*c, screen); });
    context.windows.add(ui::kAboutBox, [c] { return std::make_unique<frmAbout>(*c); });
}

} // namespace norvane::shell
