#pragma once
// "Print" of a window: its client area on the default printer, without a dialog. Where the
// machine has no printer, the candidate is asked where to save a PDF instead (the dialog
// proposes "<document name> <yyyy-mm-dd>.pdf" in the home folder); Cancel writes nothing.
// The page shows every row of the window's data grids. A failure is told in one message that
// names the file (and why it could not be written) or the printer.
#include <filesystem>
#include <string>

class QWidget;

namespace norvane::ui {

class MessageService;
class PrintService;

enum class PrintOutcome { Printed, SavedAsPdf, Cancelled, Failed };

PrintOutcome printWindow(PrintService& printer, MessageService& messages, QWidget& clientArea,
                         const std::string& documentName);

// "<home>/<document name> 2026-12-12.pdf" for today.
std::filesystem::path proposedPdfFile(const std::string& documentName);

} // namespace norvane::ui
