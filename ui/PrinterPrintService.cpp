#include "ui/QtServices.h"

#include <QFileDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace norvane::ui {

namespace {
// The window's image at its size on screen, made smaller only when it would not fit the page.
bool paintClientArea(QPrinter& printer, QWidget& clientArea)
{
    const QPixmap image = clientArea.grab();
    if (image.isNull())
        return false;
    printer.setDocName(clientArea.window()->windowTitle());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double screenToPrinter = printer.logicalDpiX() / double(clientArea.logicalDpiX());
    QSizeF size = QSizeF(image.size()) / image.devicePixelRatio() * screenToPrinter;
    if (size.width() > page.width() || size.height() > page.height())
        size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRectF(QPointF(0, 0), size), image, QRectF(image.rect()));
    return painter.end();
}
} // namespace

bool PrinterPrintService::printClientArea(QWidget& clientArea)
{
    if (pdfFile_)
        return printClientAreaToPdf(clientArea, *pdfFile_);
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(defaultPrinter.printerName());
    return paintClientArea(printer, clientArea);
}

bool PrinterPrintService::hasDefaultPrinter()
{
    return pdfFile_.has_value() || !QPrinterInfo::defaultPrinter().isNull();
}

bool PrinterPrintService::printClientAreaToPdf(QWidget& clientArea, const std::filesystem::path& file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    return paintClientArea(printer, clientArea);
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
    if (chosen.isEmpty())
        return std::nullopt;
    return std::filesystem::path(chosen.toStdString());
}

} // namespace norvane::ui
