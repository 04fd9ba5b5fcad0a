/*
 * Adds a factory that builds a fresh Practice dialog over the shared context whenever the window
 * list asks for one.
 */
#include "study/practice/PracticeWindows.h"

#include "app/AppContext.h"
#include "study/practice/frmPractice.h"
#include "ui/WindowNames.h"

namespace norvane::study::practice {

void registerPracticeWindows(app::AppContext& context)
{
    app::AppContext* c = &context;
    context.windows.add(ui::kPractice, [c] { return std::make_unique<frmPractice>(*c); });
}

} // namespace norvane::study::practice
