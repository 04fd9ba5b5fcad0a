#pragma once
// The write of the question on show as an exam ends. An exam must be able to end on a full
// disk: when the answers cannot be written, they go to the score sheet in memory (the run
// state's unsavedAnswers, with the reason) and the views let go of the edits they could not
// write, so the end's moves and the window's unload write nothing more. A store in use by
// another program is not such a case: the end fails, is told, and is tried again.
namespace norvane::app {
class AppContext;
}
namespace norvane::store {
class BoundView;
}

namespace norvane::exam {

void saveForEnd(app::AppContext& context, store::BoundView& exam, store::BoundView* marks);

} // namespace norvane::exam
