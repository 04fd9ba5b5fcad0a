/*
 * Carries out the exhibit rule. The current row's diagram1 becomes the run's exhibit path, and the
 * viewer is shown, or told to reload if it was already loaded. It also lists the windows the
 * viewer's Return brings back.
 */
#include "exam/OpenExhibit.h"

#include "app/AppContext.h"
#include "store/BoundView.h"
#include "ui/Window.h"
#include "ui/WindowNames.h"

namespace norvane::exam {

void OpenExhibit(app::AppContext& context, ui::Window& opener, const store::BoundView& view)
{
    // The path is written even when empty, so a question without an exhibit clears the previous
    // one.
    context.run.exhibitPath = view.fieldOrNull("diagram1").toText();
    if (context.run.exhibitPath.empty())
        return;
    if (!context.windows.canShow(ui::kExhibitViewer))
        return;
    ui::Window& viewer = context.windows.instance(ui::kExhibitViewer);
    const bool wasLoaded = viewer.isLoaded();
    viewer.show();
    // A loaded viewer only becomes visible again; its picture must follow the new question.
    if (wasLoaded)
        if (auto* exhibit = dynamic_cast<ExhibitViewer*>(&viewer))
            exhibit->showExhibit();
    if (!context.profile.isSingleBank())
        opener.hide();
}

std::vector<std::string> exhibitReturnWindows(const app::RunState& run)
{
    std::vector<std::string> out;
    // Codes 11, 22 and 33 name a bank review, and dividing by 11 gives bank 1, 2 or 3. Those codes
    // match no bank in the loop, so no exam window follows them.
    if (run.examCode == 11 || run.examCode == 22 || run.examCode == 33)
        out.push_back(ui::bankReviewWindow(run.examCode / 11));
    for (int bank = 1; bank <= 3; ++bank) {
        if (run.wrongReviewCode == bank)
            out.push_back(ui::wrongAnswersWindow(bank));
        else if (run.examCode == bank)
            out.push_back(ui::kExamWindow);
    }
    return out;
}

} // namespace norvane::exam
