#pragma once
// Prints a page (a window's picture) on the default printer without a dialog; where the machine
// has no printer, into a PDF file the candidate picks in a save dialog.
#include <filesystem>
#include <optional>
#include <string>

class QPixmap;

namespace norvane::ui {

// How saving a PDF went: written, or the reason it was not (in the system's words).
struct PdfOutcome {
    bool written = false;
    std::string reason;
};

class PrintService {
public:
    virtual ~PrintService() = default;
    // False when nothing could be printed (no printer, or the printer refused the job).
    virtual bool printPage(const QPixmap& page, const std::string& documentName) = 0;
    // Whether there is a default printer to print on.
    virtual bool hasDefaultPrinter() = 0;
    // Writes the page into a PDF file, checked to its end; a file that could not be written
    // whole is removed.
    virtual PdfOutcome savePageAsPdf(const QPixmap& page, const std::string& documentName,
                                     const std::filesystem::path& file) = 0;
    // The save dialog: proposes `proposed`; the file chosen, or nothing when cancelled.
    virtual std::optional<std::filesystem::path> choosePdfFile(const std::filesystem::path& proposed) = 0;
    // The same save dialog for another kind of file: `filter` as "CSV files (*.csv)".
    virtual std::optional<std::filesystem::path> chooseSaveFile(const std::filesystem::path& proposed,
                                                                const std::string& title,
                                                                const std::string& filter) = 0;
};

} // namespace norvane::ui
