#pragma once
// Opens a web address in the system's browser.
#include <string>

namespace norvane::ui {

class BrowserService {
public:
    virtual ~BrowserService() = default;
    // False when no browser could be asked to open it, or it names a local file that is missing.
    virtual bool openAddress(const std::string& address) = 0;
};

} // namespace norvane::ui
