#pragma once
// Prints a window's client area, as drawn, on the default printer without a dialog; where the
// machine has no printer, into a PDF file the candidate picks in a save dialog.
#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace norvane::ui {

class PrintService {
public:
    virtual ~PrintService() = default;
    // False when nothing could be printed (no printer, or the printer refused the job).
    virtual bool printClientArea(QWidget& clientArea) = 0;
    // Whether there is a default printer to print on.
    virtual bool hasDefaultPrinter() = 0;
    // Writes the client area into a PDF file; false when the file could not be written.
    virtual bool printClientAreaToPdf(QWidget& clientArea, const std::filesystem::path& file) = 0;
    // The save dialog: proposes `proposed`; the file chosen, or nothing when cancelled.
    virtual std::optional<std::filesystem::path> choosePdfFile(const std::filesystem::path& proposed) = 0;
    // The same save dialog for another kind of file: `filter` as "CSV files (*.csv)".
    virtual std::optional<std::filesystem::path> chooseSaveFile(const std::filesystem::path& proposed,
                                                                const std::string& title,
                                                                const std::string& filter) = 0;
};

} // namespace norvane::ui
