#pragma once
// The rule of every exhibit button (the exam window, the bank review and the wrong-answers
// review), and where the exhibit viewer's Return leads.
#include <string>
#include <vector>

namespace norvane::app {
class AppContext;
struct RunState;
}
namespace norvane::store {
class BoundView;
}
namespace norvane::ui {
class Window;
}

namespace norvane::exam {

// The viewer's side of the rule: shows the picture ExhibitPath names now. OpenExhibit calls it
// when it finds the viewer already loaded, so that it comes to the front with the new picture.
class ExhibitViewer {
public:
    virtual ~ExhibitViewer() = default;
    virtual void showExhibit() = 0;
};

// Reads diagram1 of the view's current row into ExhibitPath; with no exhibit (empty, null, no
// current row) nothing opens. Otherwise shows the viewer with that picture and, in three-bank
// editions, hides the opener; single-bank editions leave the opener visible behind it.
void OpenExhibit(app::AppContext& context, ui::Window& opener, const store::BoundView& view);

// The windows the viewer's Return shows in a three-bank edition, in order: the bank review
// window for ExamCode 11, 22 or 33; then for each bank N the wrong-answers window when
// WrongReviewCode is N, or else the exam window when ExamCode is N.
std::vector<std::string> exhibitReturnWindows(const app::RunState& run);

} // namespace norvane::exam
