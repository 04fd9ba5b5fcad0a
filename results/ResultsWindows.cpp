#include "results/ResultsWindows.h"

#include "app/AppContext.h"
#include "results/Form3.h"
#include "results/WrongAnswers.h"
#include "ui/WindowNames.h"

// The logo lives in the library's resources; a static library has to register them itself.
static void registerResultsResources()
{
    Q_INIT_RESOURCE(results);
}

namespace norvane::results {

void registerResultsWindows(app::AppContext& context)
{
    registerResultsResources();
    app::AppContext* c = &context;
    context.windows.add(ui::kScoreSheet, [c] { return std::make_unique<Form3>(*c); });
    for (int bank = 1; bank <= context.profile.bankCount; ++bank)
        context.windows.add(ui::wrongAnswersWindow(bank), [c, bank] { return std::make_unique<WrongAnswers>(*c, bank); });
}

} // namespace norvane::results
