// A label and a picture box used as buttons, and reading a picture file named by the store.
#include "tests/support/TempDir.h"
#include "tests/ui/ProbeWindow.h"
#include "ui/ClickEvents.h"
#include "ui/ClickableLabel.h"
#include "ui/ClickablePictureBox.h"
#include "ui/PictureFile.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace norvane::testing {
namespace {

class ClickablesOnAWindow : public ::testing::Test {
protected:
    ClickablesOnAWindow() : registry([] {})
    {
        // With manual timers nothing ticks on its own. Exceptions thrown by handlers go to
        // reported instead of escaping into the test.
        registry.setManualTimers(true);
        registry.setFailureReporter([this](const std::exception& e) { reported.push_back(e.what()); });
        // show builds the window from this factory: a bordered clickable label whose handler
        // counts clicks and throws once fail is set, and a picture box whose handler only counts.
        registry.add("Scratch", [this] {
            return std::make_unique<ScratchWindow>(registry, "Scratch", [this](ui::FormBuilder& b) {
                ui::ClickableLabel* label =
                    b.clickableLabel("LblPause", QStringLiteral("Pause Timer"), {120, 120, 1500, 315}, [this] {
                        ++labelClicks;
                        if (fail)
                            throw std::runtime_error("the click failed");
                    });
                ui::setFixedSingleBorder(*label);
                b.clickablePictureBox("Picture1", {120, 600, 900, 400}, [this] { ++pictureClicks; });
            });
        });
        registry.show("Scratch");
    }
    template <class C> C* control(const char* name)
    {
        // Looks the control up by name on the shown Scratch window.
        return registry.instance("Scratch").control<C>(QString::fromLatin1(name));
    }

    ui::WindowRegistry registry;
    int labelClicks = 0;
    int pictureClicks = 0;
    bool fail = false;
    std::vector<std::string> reported;
};

TEST_F(ClickablesOnAWindow, MouseSpaceAndEnterClickAndAFailureIsReportedNotThrown)
{
    auto* label = control<ui::ClickableLabel>("LblPause");
    auto* picture = control<ui::ClickablePictureBox>("Picture1");
    ASSERT_TRUE(label && picture);
    // The fixed single border makes a box frame, and strong focus lets the label take keys.
    EXPECT_EQ(label->frameShape(), QFrame::Box);
    EXPECT_EQ(label->focusPolicy(), Qt::StrongFocus);

    QTest::mouseClick(label, Qt::LeftButton);
    QTest::keyClick(label, Qt::Key_Space);
    QTest::keyClick(label, Qt::Key_Return);
    QTest::keyClick(label, Qt::Key_A);
    // A mouse click, Space and Return each count as a click and A does not, so the count is 3.
    EXPECT_EQ(labelClicks, 3);
    QTest::mouseClick(picture, Qt::LeftButton);
    // Keypad Enter also clicks, making 2 with the mouse click.
    QTest::keyClick(picture, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pictureClicks, 2);
    // A press that ends outside the control is no click.
    QTest::mousePress(picture, Qt::LeftButton);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(picture->width() + 20, 2));
    EXPECT_EQ(pictureClicks, 2);

    fail = true;
    QTest::mouseClick(label, Qt::LeftButton);
    // The exception reaches the failure reporter and not the test.
    EXPECT_EQ(reported, std::vector<std::string>{"the click failed"});
}

TEST(PictureFile, ReadsRelativeToTheWorkingDirectoryAndSaysWhyItCannot)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "pics");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString((dir.path() / "pics" / "b1.png").string())));
    // A file with a picture extension but text inside.
    std::ofstream(dir.path() / "notes.png") << "not a picture";

    // A relative name resolves against the folder passed in, not the process's current directory.
    const ui::PictureRead good = ui::readPictureFile(dir.path(), "pics/b1.png");
    EXPECT_TRUE(good.ok());
    EXPECT_EQ(good.picture.size(), QSize(40, 30));
    EXPECT_TRUE(ui::readPictureFile("/nowhere", (dir.path() / "pics" / "b1.png").string()).ok())
        << "an absolute name is taken as it is";

    struct Case {
        std::string reference;
        std::string problem;
    };
    // Every failure returns a null picture and a sentence saying why: no such file, a folder,
    // content that is not a picture, or no name at all.
    for (const Case& c : {Case{"b1-ipconfig.png", "no such file"}, Case{"pics", "it is a folder, not a picture"},
                          Case{"notes.png", "it is not a picture in a format this program reads"},
                          Case{"", "no file is named"}}) {
        const ui::PictureRead read = ui::readPictureFile(dir.path(), c.reference);
        EXPECT_FALSE(read.ok()) << c.reference;
        EXPECT_TRUE(read.picture.isNull()) << c.reference;
        EXPECT_EQ(read.problem, c.problem) << c.reference;
    }
}

} // namespace
} // namespace norvane::testing
