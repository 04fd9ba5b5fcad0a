#pragma once
// Services for tests and tools: each records what it was asked and answers from a script, so
// nothing waits for a person and nothing leaves the process (printing goes to a PDF file or
// to memory).
#include "ui/Services.h"

#include <QImage>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace norvane::ui::testing {

class ScriptedMessages : public MessageService {
public:
    struct Call {
        std::string text;
        MessageButtons buttons;
        MessageIcon icon;
    };
    // Answers in order; with none left, OK boxes answer OK and Yes/No boxes answer No.
    std::deque<MessageResult> answers;
    std::vector<Call> calls;
    // Runs while a box is on screen, before it is answered: what happens meanwhile (time passing).
    std::function<void()> whileShown;

    MessageResult show(const std::string& text, MessageButtons buttons, MessageIcon icon) override;
};

class ScriptedInput : public InputService {
public:
    struct Call {
        std::string prompt;
        std::string title;
        std::string defaultText;
    };
    // Answers in order: a text is typed and OK pressed, nullopt is Cancel. With none left the
    // box is confirmed with its preset text.
    std::deque<std::optional<std::string>> answers;
    std::vector<Call> calls;

    std::string ask(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
};

// Keeps each printed page as an image; with a PDF file set, also prints into it.
// `hasPrinter` false stands for a machine without a printer: the save dialog is then answered
// from `pdfChoices` (nullopt is Cancel; with none left it is cancelled), and PDF files are
// really written unless `pdfSucceed` is false.
class RecordingPrinter : public PrintService {
public:
    std::vector<QImage> printed;
    std::optional<std::filesystem::path> pdfFile;
    bool succeed = true;
    bool hasPrinter = true;
    std::deque<std::optional<std::filesystem::path>> pdfChoices;
    std::vector<std::filesystem::path> proposedPdfFiles;
    std::vector<std::filesystem::path> pdfWritten;
    bool pdfSucceed = true;

    bool printPage(const QPixmap& page, const std::string& documentName) override;
    bool hasDefaultPrinter() override { return hasPrinter; }
    PdfOutcome savePageAsPdf(const QPixmap& page, const std::string& documentName,
                             const std::filesystem::path& file) override;
    std::optional<std::filesystem::path> choosePdfFile(const std::filesystem::path& proposed) override;
    // Other save dialogs take their answers from `saveChoices` the same way (none left: cancelled).
    std::deque<std::optional<std::filesystem::path>> saveChoices;
    std::vector<std::filesystem::path> proposedSaveFiles;
    std::optional<std::filesystem::path> chooseSaveFile(const std::filesystem::path& proposed, const std::string& title,
                                                        const std::string& filter) override;
};

class RecordingBrowser : public BrowserService {
public:
    std::vector<std::string> opened;
    bool succeed = true;
    bool opener = true; // whether xdg-open is installed

    bool openAddress(const std::string& address) override;
    bool hasOpener() const override { return opener; }
};

// Pictures by file; an unknown file gives a null picture.
class ScriptedPictures : public PictureService {
public:
    std::map<std::filesystem::path, QPixmap> pictures;
    std::vector<std::filesystem::path> requests;

    QPixmap loadPicture(const std::filesystem::path& file) override;
};

class RecordingProgramStarter : public ProgramStarter {
public:
    struct Call {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::vector<Call> calls;
    bool succeed = true;

    bool start(const std::string& program, const std::vector<std::string>& arguments) override;
};

// A registry of keys and values set up by the test. Records every open (with its access) and
// every close, so a test sees that each opened key is closed again.
class ScriptedRegistry : public SystemRegistry {
public:
    struct Value {
        std::uint32_t type = kRegistryString;
        std::vector<char> data; // as stored: a string with its closing zero
    };
    struct Open {
        std::string keyName;
        std::uint32_t access;
    };
    // Values by key name, then by value name; a key listed in `unopenable` exists but refuses.
    std::map<std::string, std::map<std::string, Value>> keys;
    std::vector<std::string> unopenable;
    std::vector<Open> opens;
    std::vector<Key> closes;

    // A string value with its closing zero.
    static Value text(const std::string& value);

    std::optional<Key> openKey(RegistryRoot root, const std::string& keyName, std::uint32_t access) override;
    std::optional<Query> queryValue(Key key, const std::string& valueName, std::vector<char>& buffer) override;
    void closeKey(Key key) override;

private:
    std::vector<std::string> openNames_; // key names by handle - 1
};

// One of each, ready to hand to an application context.
struct ScriptedServices {
    ScriptedMessages messages;
    ScriptedInput input;
    RecordingPrinter printer;
    RecordingBrowser browser;
    ScriptedPictures pictures;
    RecordingProgramStarter programs;
    ScriptedRegistry registry;

    Services services() { return Services{messages, input, printer, browser, pictures, programs, registry}; }
};

} // namespace norvane::ui::testing
