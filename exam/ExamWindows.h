#pragma once
namespace norvane::app {
class AppContext;
}

namespace norvane::exam {

// Makes the exam window, the show-answer window and the exhibit viewer known to the program.
void registerExamWindows(app::AppContext& context);

} // namespace norvane::exam
