#include "results/ResultsWindows.h"

#include "app/AppContext.h"
#include "results/Form3.h"
#include "results/ResultsWindowNames.h"
#include "results/WrongAnswers.h"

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
    context.windows.add(kScoreSheetName, [c] { return std::make_unique<Form3>(*c); });
    for (int bank = 1; bank <= context.profile.bankCount; ++bank)
        context.windows.add(wrongAnswersWindowName(bank), [c, bank] { return std::make_unique<WrongAnswers>(*c, bank); });
}

} // namespace norvane::results
