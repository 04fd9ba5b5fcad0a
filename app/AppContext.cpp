#include "app/AppContext.h"

namespace norvane::app {

AppContext::AppContext(const EditionProfile& edition, std::filesystem::path workingDirectory, ui::Services given,
                       std::function<void()> endProgram)
    : profile(edition), services(given), workDir(std::move(workingDirectory)), windows(std::move(endProgram))
{
}

bool AppContext::showIfPresent(const std::string& windowName)
{
    if (!windows.canShow(windowName))
        return false;
    windows.show(windowName);
    return true;
}

} // namespace norvane::app
