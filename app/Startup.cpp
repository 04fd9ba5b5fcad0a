/*
 * Shows the main window by its registry name and returns.
 */
#include "app/Startup.h"

#include "app/AppContext.h"
#include "ui/WindowNames.h"

namespace norvane::app {

void Main(AppContext& context)
{
    context.windows.show(ui::kMainWindow);
}

} // namespace norvane::app
