#include "ui/QtServices.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace norvane::ui {

bool PrinterPrintService::printClientArea(QWidget& clientArea)
{
    const QPixmap image = clientArea.grab();
    if (image.isNull())
        return false;

    QPrinter printer(QPrinter::HighResolution);
    if (pdfFile_) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdfFile_->string()));
    } else {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull())
            return false;
        printer.setPrinterName(defaultPrinter.printerName());
    }
    printer.setDocName(clientArea.window()->windowTitle());

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The window's image at its size on screen, made smaller only when it would not fit the page.
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double screenToPrinter = printer.logicalDpiX() / double(clientArea.logicalDpiX());
    QSizeF size = QSizeF(image.size()) / image.devicePixelRatio() * screenToPrinter;
    if (size.width() > page.width() || size.height() > page.height())
        size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRectF(QPointF(0, 0), size), image, QRectF(image.rect()));
    return painter.end();
}

} // namespace norvane::ui
