#pragma once
// The exhibit viewer: the picture ExhibitPath names, drawn at its own size from the top left
// of a fixed picture area and cut off at its edges, and a Return that leads back to the window
// that opened it. A picture that cannot be read is named in the area with the reason.
#include "exam/OpenExhibit.h"
#include "ui/Window.h"

namespace norvane::app {
class AppContext;
}
namespace norvane::ui {
class PictureBox;
}

namespace norvane::exam {

// "The exhibit picture "b1-ipconfig.png" could not be read: no such file."
std::string exhibitProblemText(const std::string& reference, const std::string& problem);

class Form2C : public ui::Window, public ExhibitViewer {
public:
    explicit Form2C(app::AppContext& context);

    // Loads the picture ExhibitPath names now, replacing the one on show.
    void showExhibit() override;
    // "&Return".
    void returnToOpener();

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;
    void onLoad() override;
    void onUnload() override;
    // The close box leads back as Return does: closing alone would leave the opener hidden.
    void onCloseBox() override { returnToOpener(); }

private:
    app::AppContext& context_;
    ui::PictureBox* picture1_ = nullptr;
};

} // namespace norvane::exam
