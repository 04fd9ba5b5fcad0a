/*
 * Puts one pixmap on paper or into a PDF. printPage goes to the default printer, or, when the
 * service was built with a file, to that PDF through savePageAsPdf. Both paths end in paintPage,
 * which scales the picture from screen to device resolution. savePageAsPdf returns whether the
 * file was written and, if not, why. The choose methods only ask for a path through a save dialog
 * and write nothing.
 */
#include "ui/CheckedFile.h"
#include "ui/QtServices.h"

#include <QBuffer>
#include <QFileDialog>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>

namespace norvane::ui {

namespace {
// The page at its size on screen, made smaller only when it would not fit the paper.
bool paintPage(QPagedPaintDevice& device, const QPixmap& page)
{
    if (page.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The printable area in device pixels, at the device's own resolution.
    const QRectF paper = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // Example: a 600 DPI device and a 96 DPI pixmap give 6.25, so 800 logical pixels become 5000
    // device pixels and keep their printed size.
    const double screenToPaper = device.logicalDpiX() / double(page.logicalDpiX());
    // Dividing by the device pixel ratio first turns a high-DPI pixmap's pixels back into logical
    // ones.
    QSizeF size = QSizeF(page.size()) / page.devicePixelRatio() * screenToPaper;
    if (size.width() > paper.width() || size.height() > paper.height())
        size.scale(paper.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRectF(QPointF(0, 0), size), page, QRectF(page.rect()));
    return painter.end();
}
} // namespace

bool PrinterPrintService::printPage(const QPixmap& page, const std::string& documentName)
{
    // With a fixed file the printer is never looked up, and only the written flag of the outcome
    // is kept.
    if (pdfFile_)
        return savePageAsPdf(page, documentName, *pdfFile_).written;
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(defaultPrinter.printerName());
    printer.setDocName(QString::fromStdString(documentName));
    return paintPage(printer, page);
}

bool PrinterPrintService::hasDefaultPrinter()
{
    // A service built with a PDF file counts as having a printer, whatever the machine has.
    return pdfFile_.has_value() || !QPrinterInfo::defaultPrinter().isNull();
}

PdfOutcome PrinterPrintService::savePageAsPdf(const QPixmap& page, const std::string& documentName,
                                              const std::filesystem::path& file)
{
    // The document is made in memory, then written to the file in one checked write: the PDF
    // writer itself would not say when the disk refused its bytes.
    QByteArray document;
    {
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(QString::fromStdString(documentName));
        if (!paintPage(writer, page))
            return {false, "the page could not be drawn"};
    }
    // writeWholeFile gives a reason only on failure, and that reason becomes the outcome's text.
    if (const std::optional<std::string> failure = writeWholeFile(file, document))
        return {false, *failure};
    return {true, {}};
}

std::optional<std::filesystem::path> PrinterPrintService::choosePdfFile(const std::filesystem::path& proposed)
{
    return chooseSaveFile(proposed, "Save as PDF", "PDF documents (*.pdf)");
}

std::optional<std::filesystem::path> PrinterPrintService::chooseSaveFile(const std::filesystem::path& proposed,
                                                                         const std::string& title,
                                                                         const std::string& filter)
{
    const QString chosen = QFileDialog::getSaveFileName(nullptr, QString::fromStdString(title),
                                                        QString::fromStdString(proposed.string()),
                                                        QString::fromStdString(filter));
    // The dialog returns an empty name on Cancel, which becomes nullopt.
    if (chosen.isEmpty())
        return std::nullopt;
    return std::filesystem::path(chosen.toStdString());
}

} // namespace norvane::ui
