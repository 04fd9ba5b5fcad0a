// icon-writer <icon theme folder> <icon name>
// Draws the programs' logo as the desktop icon: <folder>/scalable/apps/<name>.svg and one PNG per
// usual size under <folder>/<n>x<n>/apps/<name>.png.
#include "shell/Logo.h"

#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each size gets its own folder: 48 goes to <folder>/48x48/apps/<name>.png.
constexpr std::array kPngSizes{16, 22, 24, 32, 48, 64, 128, 256};
// The SVG's size and view box are both 256, so the logo is painted in the same units as the
// largest PNG.
constexpr int kSvgSide = 256;

bool writeSvg(const fs::path& file)
{
    QSvgGenerator svg;
    svg.setFileName(QString::fromStdString(file.string()));
    svg.setSize(QSize(kSvgSide, kSvgSide));
    svg.setViewBox(QRect(0, 0, kSvgSide, kSvgSide));
    svg.setTitle(QStringLiteral("Norvane"));
    svg.setDescription(QStringLiteral("A tick through a ring: a passed test."));
    // A file that cannot be opened makes begin() fail; end() reports whether painting finished,
    // and either result is returned as the write's outcome.
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    norvane::shell::paintLogo(painter, kSvgSide);
    return painter.end();
}

bool writePng(const fs::path& file, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // The image is cleared to transparent so that whatever the logo leaves unpainted stays
    // see-through; the painter closes in its own scope before the save.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        norvane::shell::paintLogo(painter, side);
    }
    return image.save(QString::fromStdString(file.string()), "PNG");
}

// Creates the folder and any parents; an existing folder is not an error. The reason is printed
// here, and main then names the file.
bool prepare(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        std::fprintf(stderr, "icon-writer: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
    return !ec;
}

} // namespace

int main(int argc, char** argv)
{
    constexpr const char* kUsage = "usage: icon-writer ICON_THEME_FOLDER ICON_NAME\n";
    // "--help" or "-h" alone prints usage to stdout and exits 0; any other argument count than two
    // prints usage to stderr and exits 2.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        std::fputs("Draws the programs' logo as a desktop icon: an SVG and PNGs of the usual sizes.\n", stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const fs::path theme = argv[1];
    const std::string name = argv[2];

    const fs::path scalable = theme / "scalable" / "apps";
    // The SVG is written first; the first file that fails stops the run with exit 1, and files
    // already written stay.
    if (!prepare(scalable) || !writeSvg(scalable / (name + ".svg"))) {
        std::fprintf(stderr, "icon-writer: cannot write %s\n", (scalable / (name + ".svg")).c_str());
        return 1;
    }
    for (int side : kPngSizes) {
        const fs::path folder = theme / (std::to_string(side) + "x" + std::to_string(side)) / "apps";
        const fs::path png = folder / (name + ".png");
        if (!prepare(folder) || !writePng(png, side)) {
            std::fprintf(stderr, "icon-writer: cannot write %s\n", png.c_str());
            return 1;
        }
    }
    return 0;
}
