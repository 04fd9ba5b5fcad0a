/*
 * Prints a window's client area directly when there is a default printer. Otherwise it offers a
 * PDF file through the save dialog and writes the page there. A message is shown for each failure,
 * but not when the dialog is cancelled.
 */
#include "ui/PrintWindow.h"

#include "ui/DataGrid.h"
#include "ui/MessageService.h"
#include "ui/PrintService.h"

#include <QDate>
#include <QDir>
#include <QPixmap>

namespace norvane::ui {

std::filesystem::path proposedPdfFile(const std::string& documentName)
{
    // E.g. the document name "Results" proposes "Results yyyy-MM-dd.pdf", with today's date, in
    // the home folder.
    const std::string day = QDate::currentDate().toString(Qt::ISODate).toStdString();
    return std::filesystem::path(QDir::homePath().toStdString()) / (documentName + " " + day + ".pdf");
}

PrintOutcome printWindow(PrintService& printer, MessageService& messages, QWidget& clientArea,
                         const std::string& documentName)
{
    // The page shows every row of the window's grids, even where the window shows only some.
    const QPixmap page = pictureShowingEveryGridRow(clientArea);
    // A printer that refuses the page gets no PDF fallback; the PDF path is only for machines with
    // no default printer.
    if (printer.hasDefaultPrinter()) {
        if (printer.printPage(page, documentName))
            return PrintOutcome::Printed;
        messages.show("Nothing was printed: the default printer did not take the page.", MessageButtons::Ok,
                      MessageIcon::None);
        return PrintOutcome::Failed;
    }
    const std::optional<std::filesystem::path> file = printer.choosePdfFile(proposedPdfFile(documentName));
    if (!file)
        return PrintOutcome::Cancelled;
    const PdfOutcome saved = printer.savePageAsPdf(page, documentName, *file);
    if (saved.written)
        return PrintOutcome::SavedAsPdf;
    messages.show("There is no printer, and the PDF file \"" + file->string() + "\" could not be written: "
                      + saved.reason + ".",
                  MessageButtons::Ok, MessageIcon::None);
    return PrintOutcome::Failed;
}

} // namespace norvane::ui
