/*
 * Provides scripted test doubles: each service records every request in a public vector, then
 * answers from the front of a deque or from a fixed default once the deque is empty.
 * RecordingPrinter hands real PDF output to PrinterPrintService. ScriptedRegistry turns key names
 * into numbered handles through openNames_ and reads values back by those handles.
 */
#include "ui/testing/ScriptedServices.h"

#include "ui/QtServices.h"

#include <QPixmap>

#include <algorithm>

namespace norvane::ui::testing {

MessageResult ScriptedMessages::show(const std::string& text, MessageButtons buttons, MessageIcon icon)
{
    calls.push_back(Call{text, buttons, icon});
    // It runs before the queue is checked, so it can still push the answer this box receives.
    if (whileShown)
        whileShown();
    if (answers.empty())
        return buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Ok;
    const MessageResult answer = answers.front();
    answers.pop_front();
    return answer;
}

std::string ScriptedInput::ask(const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    calls.push_back(Call{prompt, title, defaultText});
    if (answers.empty())
        return defaultText;
    const std::optional<std::string> answer = answers.front();
    answers.pop_front();
    // A queued nullopt (Cancel) comes back as an empty string.
    return answer.value_or(std::string());
}

bool RecordingPrinter::printPage(const QPixmap& page, const std::string& documentName)
{
    // Either flag false records nothing and reports failure.
    if (!succeed || !hasPrinter)
        return false;
    printed.push_back(page.toImage());
    // The page is recorded first, then printed into pdfFile; that print's result is returned.
    if (pdfFile) {
        PrinterPrintService pdf(pdfFile);
        return pdf.printPage(page, documentName);
    }
    return true;
}

PdfOutcome RecordingPrinter::savePageAsPdf(const QPixmap& page, const std::string& documentName,
                                           const std::filesystem::path& file)
{
    // A refusal returns before anything is recorded.
    if (!pdfSucceed)
        return {false, "the scripted printer refused"};
    PrinterPrintService pdf;
    const PdfOutcome saved = pdf.savePageAsPdf(page, documentName, file);
    // A failed write leaves printed and pdfWritten unchanged, so both grow only for files actually
    // written.
    if (!saved.written)
        return saved;
    printed.push_back(page.toImage());
    pdfWritten.push_back(file);
    return saved;
}

std::optional<std::filesystem::path> RecordingPrinter::choosePdfFile(const std::filesystem::path& proposed)
{
    // The proposed path is recorded even when the dialog is cancelled.
    proposedPdfFiles.push_back(proposed);
    if (pdfChoices.empty())
        return std::nullopt;
    const auto choice = pdfChoices.front();
    pdfChoices.pop_front();
    // A queued nullopt is returned as is, which means Cancel.
    return choice;
}

std::optional<std::filesystem::path> RecordingPrinter::chooseSaveFile(const std::filesystem::path& proposed,
                                                                      const std::string& /*title*/,
                                                                      const std::string& /*filter*/)
{
    proposedSaveFiles.push_back(proposed);
    if (saveChoices.empty())
        return std::nullopt;
    const auto choice = saveChoices.front();
    saveChoices.pop_front();
    return choice;
}

bool RecordingBrowser::openAddress(const std::string& address)
{
    // Addresses are recorded even when succeed is false.
    opened.push_back(address);
    return succeed;
}

QPixmap ScriptedPictures::loadPicture(const std::filesystem::path& file)
{
    requests.push_back(file);
    // Path keys compare lexically, so a differently spelled path to the same file misses.
    const auto it = pictures.find(file);
    return it == pictures.end() ? QPixmap() : it->second;
}

bool RecordingProgramStarter::start(const std::string& program, const std::vector<std::string>& arguments)
{
    calls.push_back(Call{program, arguments});
    return succeed;
}

ScriptedRegistry::Value ScriptedRegistry::text(const std::string& value)
{
    Value v;
    v.data.assign(value.begin(), value.end());
    // text("abc") gives four bytes, the fourth being the zero.
    v.data.push_back('\0');
    return v;
}

std::optional<SystemRegistry::Key> ScriptedRegistry::openKey(RegistryRoot /*root*/, const std::string& keyName,
                                                             std::uint32_t access)
{
    opens.push_back(Open{keyName, access});
    // Refused opens are still recorded in opens but get no handle.
    if (!keys.contains(keyName) || std::find(unopenable.begin(), unopenable.end(), keyName) != unopenable.end())
        return std::nullopt;
    openNames_.push_back(keyName);
    // The handle is the position in openNames_ counting from one: the first open gives 1, the next
    // 2. Reopening a key adds a new handle, and closing never frees one.
    return static_cast<Key>(openNames_.size());
}

std::optional<SystemRegistry::Query> ScriptedRegistry::queryValue(Key key, const std::string& valueName,
                                                                  std::vector<char>& buffer)
{
    // Handle 0 or an unknown handle throws in at, as does a key removed from keys after it was
    // opened.
    const auto& values = keys.at(openNames_.at(static_cast<std::size_t>(key - 1)));
    const auto it = values.find(valueName);
    // The stored size must fit: text("abc") needs a buffer of at least four bytes, otherwise
    // nullopt is returned and the buffer is left untouched.
    if (it == values.end() || it->second.data.size() > buffer.size())
        return std::nullopt;
    std::copy(it->second.data.begin(), it->second.data.end(), buffer.begin());
    return Query{it->second.type, static_cast<std::uint32_t>(it->second.data.size())};
}

void ScriptedRegistry::closeKey(Key key)
{
    // Only recorded; the handle still resolves afterwards.
    closes.push_back(key);
}

} // namespace norvane::ui::testing
