/*
 * Registers the History window's factory, which builds a new frmHistory on each call and holds
 * context by pointer, so context must outlive it.
 */
#include "history/HistoryWindows.h"

#include "app/AppContext.h"
#include "ui/WindowNames.h"
#include "history/frmHistory.h"

namespace norvane::history {

void registerHistoryWindows(app::AppContext& context)
{
    app::AppContext* c = &context;
    context.windows.add(ui::kHistory, [c] { return std::make_unique<frmHistory>(*c); });
}

} // namespace norvane::history
