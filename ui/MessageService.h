#pragma once
// The message box every window and routine talks to. It carries no toolkit types, so the
// store's draw can report through it too; the Qt implementation and the scripted test double
// live beside the other services.
#include <string>

namespace norvane::ui {

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Warning };

// Button codes as the windows compare them: Yes is 6.
enum class MessageResult { Ok = 1, Yes = 6, No = 7 };

class MessageService {
public:
    virtual ~MessageService() = default;
    // The title is always the application title; callers never pass one.
    virtual MessageResult show(const std::string& text, MessageButtons buttons, MessageIcon icon) = 0;
};

} // namespace norvane::ui
