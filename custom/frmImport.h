#pragma once
// The import of a file of questions: what was found (questions, refused items with their line
// and reason, warnings) and the exam's settings (name; questions per exam, at most the bank's
// size; minutes; pass mark out of 1000), each with its default from the file. Import compiles
// the bank into the per-user folder and puts it in the menus; Cancel and the close box leave
// everything as it was. Every way out unloads it, so each file opens afresh. A file imported
// before (the same whole path) makes a new version of its bank, with that bank's settings.
#include "custom/ImportPreview.h"
#include "ui/Window.h"

#include <optional>

class QLabel;
class QListWidget;
class QSpinBox;

namespace norvane::app {
class AppContext;
}
namespace norvane::ui {
class TextBox;
}

namespace norvane::custom {

class Shelf;

inline constexpr const char* kImportCaption = "Open Question Bank";

class frmImport : public ui::Window {
public:
    frmImport(app::AppContext& context, Shelf& shelf);

    // Reads `file` and shows what it holds; a file that cannot be imported is told in one
    // message and the window stays closed.
    void open(const std::filesystem::path& file);
    void import();
    void cancel();

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;
    void onLoad() override;
    void onUnload() override;

private:
    void showPreview();

    app::AppContext& context_;
    Shelf& shelf_;
    std::optional<ImportPreview> preview_;
    // The bank this file was imported as before: the import makes a new version of it.
    std::string replacing_;
    QLabel* lblFile_ = nullptr;
    QLabel* lblFound_ = nullptr;
    QListWidget* lstProblems_ = nullptr;
    ui::TextBox* txtName_ = nullptr;
    QSpinBox* spnQuestions_ = nullptr;
    QSpinBox* spnMinutes_ = nullptr;
    QSpinBox* spnPassMark_ = nullptr;
};

} // namespace norvane::custom
