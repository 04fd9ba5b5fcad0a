/*
 * Registers the Timing window's factory, which builds a frmTiming bound to the program's shared
 * application context.
 */
#include "study/timing/TimingWindows.h"

#include "app/AppContext.h"
#include "study/timing/frmTiming.h"
#include "ui/WindowNames.h"

namespace norvane::study::timing {

void registerTimingWindows(app::AppContext& context)
{
    app::AppContext* c = &context;
    context.windows.add(ui::kTiming, [c] { return std::make_unique<frmTiming>(*c); });
}

} // namespace norvane::study::timing
