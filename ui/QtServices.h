#pragma once
// The services as the programs use them: real dialogs, the default printer, the desktop's
// browser, picture files and program starts.
#include "ui/Services.h"

#include <filesystem>
#include <optional>
#include <string>

namespace norvane::ui {

// Message boxes titled with the application title.
class QtMessageService : public MessageService {
public:
    explicit QtMessageService(std::string applicationTitle) : title_(std::move(applicationTitle)) {}
    MessageResult show(const std::string& text, MessageButtons buttons, MessageIcon icon) override;

private:
    std::string title_;
};

class QtInputService : public InputService {
public:
    std::string ask(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
};

// Prints on the default printer, or into a PDF file when one is given (tests, previews).
class PrinterPrintService : public PrintService {
public:
    explicit PrinterPrintService(std::optional<std::filesystem::path> pdfFile = std::nullopt)
        : pdfFile_(std::move(pdfFile))
    {
    }
    bool printPage(const QPixmap& page, const std::string& documentName) override;
    bool hasDefaultPrinter() override;
    PdfOutcome savePageAsPdf(const QPixmap& page, const std::string& documentName,
                             const std::filesystem::path& file) override;
    std::optional<std::filesystem::path> choosePdfFile(const std::filesystem::path& proposed) override;
    std::optional<std::filesystem::path> chooseSaveFile(const std::filesystem::path& proposed, const std::string& title,
                                                        const std::string& filter) override;

private:
    std::optional<std::filesystem::path> pdfFile_;
};

class DesktopBrowserService : public BrowserService {
public:
    bool openAddress(const std::string& address) override;
    bool hasOpener() const override;
};

// Reads picture files in any format the installed image plug-ins read (BMP, PNG, JPEG, GIF, SVG...).
class FilePictureService : public PictureService {
public:
    QPixmap loadPicture(const std::filesystem::path& file) override;
};

class ProcessProgramStarter : public ProgramStarter {
public:
    bool start(const std::string& program, const std::vector<std::string>& arguments) override;
};

} // namespace norvane::ui
