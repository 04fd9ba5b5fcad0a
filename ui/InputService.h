#pragma once
// The input box: a prompt, a title and a preset text.
#include <string>

namespace norvane::ui {

class InputService {
public:
    virtual ~InputService() = default;
    // The text typed when the candidate presses OK; an empty text on Cancel.
    virtual std::string ask(const std::string& prompt, const std::string& title, const std::string& defaultText) = 0;
};

} // namespace norvane::ui
