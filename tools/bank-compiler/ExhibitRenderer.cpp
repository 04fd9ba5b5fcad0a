/*
 * Renders one SVG exhibit to a PNG. The drawing is loaded and its stated size checked, and
 * fittedSize chooses the drawn size. The picture is painted on white, saved under a temporary
 * name, and renamed to the target only after the write succeeds.
 */
#include "tools/bank-compiler/ExhibitRenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

namespace norvane::tools {

namespace fs = std::filesystem;

namespace {
// A guard against drawings whose stated size is absurd: such a picture is a mistake, not an exhibit.
constexpr int kLargestSide = 8000;
} // namespace

namespace {
QSize fittedSize(const QSize& size, const ExhibitFit& fit)
{
    // Take fit 800x600 with shrink-up-to 1024x768. A 1000x700 drawing is too large and shrinkable,
    // so it becomes 800x560. A 1200x700 drawing keeps its size, as does a 700x500 one.
    const bool tooLarge = size.width() > fit.width || size.height() > fit.height;
    const bool shrinkable = size.width() <= fit.shrinkUpToWidth && size.height() <= fit.shrinkUpToHeight;
    if (fit.width <= 0 || fit.height <= 0 || !tooLarge || !shrinkable)
        return size;
    return size.scaled(fit.width, fit.height, Qt::KeepAspectRatio);
}
} // namespace

RenderedExhibit renderExhibit(const fs::path& svg, const fs::path& png, const ExhibitFit& fit)
{
    RenderedExhibit result;
    // Without an application instance, the renderer reports an error instead of drawing.
    if (!QGuiApplication::instance()) {
        result.error = "exhibits can be rendered only while a QGuiApplication exists";
        return result;
    }
    QSvgRenderer renderer(QString::fromStdString(svg.string()));
    if (!renderer.isValid()) {
        result.error = "the exhibit " + svg.string() + " is not a valid SVG drawing";
        return result;
    }
    const QSize size = renderer.defaultSize();
    // An empty default size, or a side over kLargestSide, is refused before an image of that size
    // is allocated.
    if (size.isEmpty() || size.width() > kLargestSide || size.height() > kLargestSide) {
        result.error = "the exhibit " + svg.string() + " has no usable size (" + std::to_string(size.width()) + "x"
            + std::to_string(size.height()) + ")";
        return result;
    }

    const QSize drawn = fittedSize(size, fit);
    QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(drawn)));
    }

    // Through a temporary name, so that a failed write leaves no half picture behind.
    const fs::path partial = png.string() + ".partial";
    std::error_code ec;
    fs::create_directories(png.parent_path(), ec);
    if (!image.save(QString::fromStdString(partial.string()), "PNG")) {
        fs::remove(partial, ec);
        result.error = "cannot write " + png.string();
        return result;
    }
    fs::rename(partial, png, ec);
    if (ec) {
        result.error = "cannot write " + png.string() + ": " + ec.message();
        // The partial file is removed so that no half picture is left under either name.
        fs::remove(partial, ec);
        return result;
    }
    result.ok = true;
    // The reported size is the drawn one, which the caller compares with the picture area.
    result.width = drawn.width();
    result.height = drawn.height();
    return result;
}

} // namespace norvane::tools
