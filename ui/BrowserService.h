#pragma once
// Opens a web address in the system's browser.
#include <string>

namespace norvane::ui {

class BrowserService {
public:
    virtual ~BrowserService() = default;
    // False when no browser could be asked to open it, or it names a local file that is missing.
    virtual bool openAddress(const std::string& address) = 0;
    // Whether the desktop's opener of addresses (xdg-open) is installed: without it a web page
    // may find no browser, and the candidate is told which package brings it.
    virtual bool hasOpener() const { return true; }
};

} // namespace norvane::ui
