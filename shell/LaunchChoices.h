#pragma once
// What the main window's Exam, Review, Exit and Help entries do, for every program's main window.
#include "ui/FormLook.h"

namespace norvane::app {
class AppContext;
}
namespace norvane::ui {
class FormBuilder;
}

namespace norvane::shell {

// The Exam entry of `bank`: the exam code, the candidate's name, the test-information screen.
void chooseExam(app::AppContext& context, int bank);
// The Review entry of `bank`: true when its review window is on screen (the main window then
// hides itself); a review whose store cannot be opened says so and stays closed.
bool chooseReview(app::AppContext& context, int bank);
// "&Exit": asks first; Yes ends the program.
void chooseExit(app::AppContext& context);
// The main window's look: the application title, maximised, on the desktop's colour.
ui::FormLook mainWindowLook();
// The Help menu: the four information screens and the About box.
void addHelpMenu(ui::FormBuilder& builder, app::AppContext& context);

} // namespace norvane::shell
