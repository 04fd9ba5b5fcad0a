/*
 * Writes a text snapshot of the program as a candidate could notice it and as its store holds it,
 * one fact per line, so two runs compare as plain strings. shown renders one control's visible
 * text. observed walks the window registry, then writes the run state, the services' calls, every
 * bank's marks and the shown answers, and finally replaces the store's folder path.
 */
#include "tests/accessibility/AccessibleProgram.h"

#include "ui/TextBox.h"

#include <QAbstractButton>

#include <sstream>

namespace norvane::testing {

namespace {
std::string shown(QWidget& control)
{
    // A button also gets its tick as [x] or [ ], so an uncheckable push button always reads [ ].
    if (auto* box = qobject_cast<ui::TextBox*>(&control))
        return box->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        return button->text().toStdString() + (button->isChecked() ? " [x]" : " [ ]");
    if (auto* label = qobject_cast<QLabel*>(&control))
        return label->text().toStdString();
    // Other controls give an empty text, so only their shown and enabled states are compared.
    return {};
}
} // namespace

std::string AccessibleProgram::observed()
{
    std::ostringstream out;
    for (const std::string& name : context.windows.names()) {
        ui::Window* window = context.windows.live(name);
        // A name can be registered with no window alive, and such names print nothing.
        if (!window)
            continue;
        out << name << " loaded " << window->isLoaded() << " visible " << window->isVisible() << " '"
            << window->caption() << "'\n";
        if (!window->isLoaded())
            continue;
        QWidget& form = window->form();
        for (QWidget* control : form.findChildren<QWidget*>()) {
            const QString id = control->objectName();
            // Unnamed controls, Qt's own qt_ children and the editor are skipped, so only the
            // program's named controls count.
            if (id.isEmpty() || id == QLatin1String("editor") || id.startsWith(QLatin1String("qt_"))
                || id == QLatin1String("lblExamTime"))
                continue;
            out << "  " << id.toStdString() << " shown " << control->isVisibleTo(&form) << " enabled "
                << control->isEnabled() << " '" << shown(*control) << "'\n";
        }
    }
    const app::RunState& run = context.run;
    out << "run " << run.examCode << " " << run.wrongReviewCode << " " << run.questionNumber << " '"
        << run.candidateName << "' '" << run.exhibitPath << "' ends " << programEnds << "\n";
    for (const auto& call : services.messages.calls)
        out << "message '" << call.text << "'\n";
    out << "asked " << services.input.calls.size() << " printed " << services.printer.printed.size() << " browsed "
        << services.browser.opened.size() << " started " << services.programs.calls.size() << "\n";
    // Banks 1 to bankCount are listed, rows with some mark only, each as ID and the four marks run
    // together, for example 7:0100.
    for (int bank = 1; bank <= profile().bankCount; ++bank)
        for (const std::string& row :
             store.column("SELECT ID || ':' || correctanswer1 || correctanswer2 || correctanswer3 || correctanswer4 FROM RAV_Exam"
                          + std::to_string(bank) + " WHERE correctanswer1 + correctanswer2 + correctanswer3 + correctanswer4 > 0"))
            out << "mark " << bank << " " << row << "\n";
    for (const std::string& row : store.column("SELECT id FROM showans"))
        out << "shown answer " << row << "\n";
    // Each copy of the program has a folder of its own.
    std::string text = out.str();
    const std::string folder = store.dir().string();
    // Every occurrence becomes <folder>, not just the first.
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.replace(at, folder.size(), "<folder>");
    return text;
}

} // namespace norvane::testing
