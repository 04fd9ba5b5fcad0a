// Exhibits drawn for the larger viewer must stay whole in the smaller one; deliberately large
// drawings keep their size.
#include "tests/banks/BankSourceTree.h"
#include "tests/support/TempDir.h"
#include "tools/bank-compiler/ExhibitRenderer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace norvane::testing {
namespace {

void writeSvg(const std::filesystem::path& file, int width, int height)
{
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
                        << "\" viewBox=\"0 0 " << width << " " << height << "\"><rect x=\"10\" y=\"10\" width=\"50\""
                        << " height=\"50\" fill=\"black\"/></svg>";
}

TEST(ExhibitRenderer, ShrinksOnlyDrawingsMadeForTheLargerViewer)
{
    ensureGuiApplication();
    TempDir dir;
    const tools::ExhibitFit smallViewer{545, 401, 729, 473};
    const struct {
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {
        {500, 300, 500, 300},   // fits already
        {700, 450, 545, 350},   // drawn for the larger viewer: scaled to fit
        {1200, 800, 1200, 800}, // larger than either viewer on purpose: kept
    };
    for (const auto& c : cases) {
        const auto svg = dir.path() / "in.svg";
        const auto png = dir.path() / "out.png";
        writeSvg(svg, c.width, c.height);
        const auto rendered = tools::renderExhibit(svg, png, smallViewer);
        ASSERT_TRUE(rendered.ok) << rendered.error;
        EXPECT_EQ(rendered.width, c.expectedWidth) << c.width;
        EXPECT_EQ(rendered.height, c.expectedHeight) << c.width;
        EXPECT_TRUE(std::filesystem::exists(png));
    }
}

} // namespace
} // namespace norvane::testing
