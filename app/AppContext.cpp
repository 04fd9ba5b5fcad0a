/*
 * Builds the application context and installs the reporter for exceptions escaping window events;
 * showIfPresent checks the registry before showing a window by name.
 */
#include "app/AppContext.h"

#include "store/StoreError.h"
#include "ui/StoreProblem.h"

namespace norvane::app {

AppContext::AppContext(const EditionProfile& edition, std::filesystem::path workingDirectory, ui::Services given,
                       std::function<void()> endProgram)
    : profile(edition), services(given), workDir(std::move(workingDirectory)), windows(std::move(endProgram))
{
    // A failure inside a click or a tick is told to the candidate; the program goes on.
    windows.setFailureReporter([this](const std::exception& failure) {
        // A store failure gets its own explanation; any other exception becomes a single Ok
        // message carrying its what() text.
        if (const auto* storeFailure = dynamic_cast<const store::StoreError*>(&failure))
            ui::reportStoreProblem(services.messages, *storeFailure);
        else
            services.messages.show(std::string("Norvane could not finish that step: ") + failure.what(),
                                   ui::MessageButtons::Ok, ui::MessageIcon::None);
    });
}

bool AppContext::showIfPresent(const std::string& windowName)
{
    // A window this edition lacks yields false instead of reaching show.
    if (!windows.canShow(windowName))
        return false;
    windows.show(windowName);
    return true;
}

} // namespace norvane::app
