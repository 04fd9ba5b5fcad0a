/*
 * Builds the exhibit viewer: a picture area whose size depends on the edition, and a Return button
 * placed under the area's right edge. On load it reads the picture named by the run's exhibit path
 * from the work directory. If the read fails, the problem is written into the area as text
 * instead. Return goes one of two ways. In single-bank editions it hides and releases the viewer.
 * Otherwise it shows each window exhibitReturnWindows lists, then hides and unloads the viewer.
 */
#include "exam/Form2C.h"

#include "app/AppContext.h"
#include "exam/Form5.h"
#include "ui/FormBuilder.h"
#include "ui/PictureBox.h"
#include "ui/PictureFile.h"
#include "ui/WindowNames.h"

#include <QPushButton>

namespace norvane::exam {

namespace {
// The picture area: wide in the three-bank editions, smaller in the single-bank ones.
ui::TwipRect pictureArea(bool singleBank)
{
    // Both formLook and createControls derive their geometry from this one area, so the window
    // size and the Return button always agree with it.
    return singleBank ? ui::TwipRect{120, 120, 8175, 6015} : ui::TwipRect{120, 120, 10935, 7095};
}
} // namespace

std::string exhibitProblemText(const std::string& reference, const std::string& problem)
{
    return "The exhibit picture \"" + reference + "\" could not be read: " + problem + ".";
}

Form2C::Form2C(app::AppContext& context) : ui::Window(context.windows, ui::kExhibitViewer), context_(context) {}

ui::FormLook Form2C::formLook() const
{
    const ui::TwipRect area = pictureArea(context_.profile.isSingleBank());
    // The width is the area plus 120-twip margins. The height adds a 120 gap, the 375-high button
    // and a 120 margin. For the three-bank area that is 120+10935+120 = 11175 wide and
    // 120+7095+120+375+120 = 7830 high.
    return ui::FormLook{
        .caption = context_.profile.exhibitCaption,
        .style = ui::WindowStyle::Maximised,
        .clientWidthTwips = area.left + area.width + 120,
        .clientHeightTwips = area.top + area.height + 120 + 375 + 120,
    };
}

void Form2C::createControls(ui::FormBuilder& b)
{
    const ui::TwipRect area = pictureArea(context_.profile.isSingleBank());
    picture1_ = b.pictureBox("Picture1", area);
    picture1_->setWordWrap(true);
    // The area shows; it takes no input.
    picture1_->setFocusPolicy(Qt::NoFocus);
    const int returnWidth = 1215;
    // The button's left edge is area.left + area.width - 1215, so its right edge lines up with the
    // picture area's right edge, 120 twips below it.
    QPushButton* back = b.commandButton("Command1", QStringLiteral("&Return"),
                                        {area.left + area.width - returnWidth, area.top + area.height + 120, returnWidth, 375},
                                        [this] { returnToOpener(); }, ui::ButtonRole::Cancel);
    back->setFocus();
}

void Form2C::onLoad()
{
    showExhibit();
}

void Form2C::onUnload()
{
    picture1_ = nullptr;
}

void Form2C::showExhibit()
{
    // onUnload clears this pointer, so a call made while the viewer is unloaded draws nothing.
    if (!picture1_)
        return;
    const std::string& reference = context_.run.exhibitPath;
    const ui::PictureRead read = ui::readPictureFile(context_.workDir, reference);
    if (read.ok()) {
        picture1_->setPicture(read.picture);
        picture1_->setAccessibleName(QStringLiteral("Exhibit"));
        picture1_->setAccessibleDescription(QString::fromStdString(reference));
    } else {
        // The problem shows as text, and is read as the area's name.
        const QString text = QString::fromStdString(exhibitProblemText(reference, read.problem));
        picture1_->clearPicture();
        picture1_->setText(text);
        // Clearing the name and description drops the previous picture's reference, so only the
        // problem text is read.
        picture1_->setAccessibleName(QString());
        picture1_->setAccessibleDescription(QString());
    }
}

void Form2C::returnToOpener()
{
    if (context_.profile.isSingleBank()) {
        // The opener stayed visible behind the viewer.
        hide();
        context_.windows.release(ui::kExhibitViewer);
        return;
    }
    // Each listed window is shown before this viewer hides. The exam window goes through
    // showExamWindowIfRunning, so an exam the countdown has ended is not brought back.
    for (const std::string& name : exhibitReturnWindows(context_.run)) {
        if (name == ui::kExamWindow)
            showExamWindowIfRunning(context_);
        else
            context_.showIfPresent(name);
    }
    hide();
    unload();
}

} // namespace norvane::exam
