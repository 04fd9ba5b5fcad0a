/*
 * Drives the import dialog. open() reads a file into a preview and refuses it with one warning if
 * it cannot be imported; otherwise it remembers the installed bank that came from the same
 * absolute path, so the import becomes a new version of that bank. createControls builds the form,
 * showPreview fills it (from open when the form is already loaded, or from onLoad), and import
 * reads it back. import installs or replaces the bank, reloads the shelf, adds the bank to the
 * menus and refreshes the main window. onUnload drops the preview and the control pointers, so
 * every open starts from a fresh read.
 */
#include "custom/frmImport.h"

#include "app/AppContext.h"
#include "custom/CustomMain.h"
#include "custom/CustomWindows.h"
#include "custom/InstallBank.h"
#include "custom/Shelf.h"
#include "interchange/Mapping.h"
#include "ui/AccessibleName.h"
#include "ui/FormBuilder.h"
#include "ui/Frame.h"
#include "ui/TextBox.h"
#include "ui/WindowNames.h"

#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

#include <algorithm>

namespace norvane::custom {

namespace {
// Sizes are in twips and are turned into pixels by the builder's scale; kInner is the width
// between the two margins, 7200 - 240 = 6960.
constexpr int kWidth = 7200;
constexpr int kHeight = 6060;
constexpr int kMargin = 120;
constexpr int kRow = 300;
constexpr int kInner = kWidth - 2 * kMargin;
constexpr int kButtonHeight = 375;
constexpr int kLabelWidth = 2400;

// The count comes first, with the singular only for exactly one: counted(1, "item", "items") gives
// "1 item" and counted(0, ...) gives "0 items".
std::string counted(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
} // namespace

frmImport::frmImport(app::AppContext& context, Shelf& shelf)
    : ui::Window(context.windows, kImportWindow), context_(context), shelf_(shelf)
{
}

ui::FormLook frmImport::formLook() const
{
    return ui::FormLook{.caption = kImportCaption, .clientWidthTwips = kWidth, .clientHeightTwips = kHeight};
}

void frmImport::createControls(ui::FormBuilder& b)
{
    lblFile_ = b.label("lblFile", QString(), {kMargin, kMargin, kInner, kRow});
    lblFound_ = b.label("lblFound", QString(), {kMargin, kMargin + kRow, kInner, kRow});
    b.label("lblProblems", QStringLiteral("Refused items and warnings:"), {kMargin, kMargin + 2 * kRow, kInner, kRow});
    // The problem list is created directly on the client rather than through the builder, so its
    // twip rectangle is scaled here by hand.
    lstProblems_ = new QListWidget(b.client());
    lstProblems_->setObjectName(QStringLiteral("lstProblems"));
    lstProblems_->setGeometry(b.scale().rect({kMargin, kMargin + 3 * kRow, kInner, 2100}));
    lstProblems_->setWordWrap(true);
    ui::setAccessibleName(*lstProblems_, QStringLiteral("Refused items and warnings"));

    // The settings frame starts one margin below the 2100-twip problem list: 120 + 900 + 2100 +
    // 120 = 3240.
    const int top = kMargin + 3 * kRow + 2100 + kMargin;
    ui::Frame* settings = b.frame("fraSettings", QStringLiteral("Exam settings"), {kMargin, top, kInner, 4 * kRow + 300});
    // One setting a row: its label, then its box.
    auto field = [&](int i, const char* name, const char* caption) {
        // Labels sit at 270 inside the frame and boxes 30 higher at 240, with a height of kRow -
        // 20 = 280; the returned rectangle is where the row's box goes, 2400 wide unless the
        // caller widens it.
        b.label(name, QString::fromLatin1(caption), {180, 270 + i * kRow, kLabelWidth, kRow}, settings);
        return ui::TwipRect{180 + kLabelWidth, 240 + i * kRow, 2400, kRow - 20};
    };
    ui::TwipRect nameAt = field(0, "lblName", "Name:");
    // The name box is widened to the frame's remaining width: 6960 - 2400 - 360 = 4200.
    nameAt.width = kInner - kLabelWidth - 360;
    txtName_ = b.textBox("txtName", ui::TextBoxKind::SingleLine, nameAt, settings);
    auto spin = [&](int i, const char* label, const char* caption, const char* name, int least, int most) {
        const ui::TwipRect at = field(i, label, caption);
        auto* box = new QSpinBox(settings);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(b.scale().rect(at));
        box->setRange(least, most);
        ui::setAccessibleName(*box, QString::fromLatin1(caption).remove(QLatin1Char(':')));
        return box;
    };
    // showPreview widens this range to 1 through the bank's question count before it sets a value.
    spnQuestions_ = spin(1, "lblQuestions", "Questions per exam:", "spnQuestions", 1, 1);
    spnMinutes_ = spin(2, "lblMinutes", "Minutes:", "spnMinutes", 1, kMostMinutes);
    spnPassMark_ = spin(3, "lblPassMark", "Pass mark:", "spnPassMark", 0, 1000);
    spnPassMark_->setSuffix(QStringLiteral("/1000"));
    // The time follows the exam's size until the candidate sets it.
    connectHandler(spnQuestions_, &QSpinBox::valueChanged,
                   [this] { spnMinutes_->setValue(defaultMinutes(spnQuestions_->value())); });

    // Both buttons share the bottom row, with Import to the left of Cancel and 120 twips between
    // them.
    const int buttons = kHeight - kMargin - kButtonHeight;
    b.commandButton("cmdImport", QStringLiteral("&Import"), {kWidth - kMargin - 2 * 1215 - 120, buttons, 1215, kButtonHeight},
                    [this] { import(); }, ui::ButtonRole::Default);
    b.commandButton("cmdCancel", QStringLiteral("Cancel"), {kWidth - kMargin - 1215, buttons, 1215, kButtonHeight},
                    [this] { cancel(); }, ui::ButtonRole::Cancel);
}

void frmImport::onLoad()
{
    // Application modal: the program's other windows take no input while the dialog is open.
    form().setWindowModality(Qt::ApplicationModal);
    // When open() ran before the form was loaded, the preview is shown here, because showPreview
    // needs the controls that createControls made.
    if (preview_)
        showPreview();
}

void frmImport::onUnload()
{
    // Without a preview a later import() does nothing until open() reads a file again, and no
    // pointer is left to a control of the unloaded form.
    preview_.reset();
    lblFile_ = lblFound_ = nullptr;
    lstProblems_ = nullptr;
    txtName_ = nullptr;
    spnQuestions_ = spnMinutes_ = spnPassMark_ = nullptr;
}

void frmImport::open(const std::filesystem::path& file)
{
    ImportPreview preview = previewImport(file);
    // An unimportable file gets one warning and an unload, so the dialog never shows for it.
    if (!preview.importable()) {
        context_.services.messages.show(refusalMessage(preview), ui::MessageButtons::Ok, ui::MessageIcon::Warning);
        unload();
        return;
    }
    preview_ = std::move(preview);
    // The target is reset for each file, then set to the folder of any problem-free bank whose
    // recorded source is this absolute path; if several banks match, the last one wins.
    replacing_.clear();
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(file, error);
    for (const InstalledBank& bank : shelf_.banks())
        if (bank.problem.empty() && bank.settings.sourceFile == whole)
            replacing_ = bank.folder;
    // Otherwise onLoad shows the preview once the form loads.
    if (isLoaded())
        showPreview();
    context_.windows.show(kImportWindow);
}

void frmImport::showPreview()
{
    const ImportPreview& p = *preview_;
    // The label reads the file name followed by the detected format in parentheses; the tooltip
    // holds the full path.
    lblFile_->setText(QString::fromStdString(p.file.filename().string() + " (" + p.format + ")"));
    lblFile_->setToolTip(QString::fromStdString(p.file.string()));
    const std::size_t questions = p.bank.questions.size();
    // For example, 40 questions, 1 category, 0 refused items and 2 warnings read "40 questions in
    // 1 category found; 0 items refused, 2 warnings."
    lblFound_->setText(QString::fromStdString(
        counted(questions, "question", "questions") + " in " + counted(p.bank.categories.size(), "category", "categories")
        + " found; " + counted(static_cast<std::size_t>(p.refused), "item", "items") + " refused, "
        + counted(static_cast<std::size_t>(p.warnings), "warning", "warnings") + "."));
    lstProblems_->clear();
    for (const interchange::Problem& problem : p.problems)
        lstProblems_->addItem(QString::fromStdString(interchange::problemText(problem)));
    // A new version takes the earlier bank's name, minutes and pass mark, and its questions per
    // exam capped at the new size: 50 earlier against 40 questions now gives 40.
    BankSettings defaults = defaultSettings(p.bank.name, static_cast<int>(questions), p.bank.categories);
    if (const InstalledBank* earlier = shelf_.bank(replacing_)) {
        lblFile_->setText(lblFile_->text()
                          + QString::fromStdString(": a new version of \"" + earlier->settings.name + "\""));
        defaults.name = earlier->settings.name;
        defaults.questionsPerExam = std::min(earlier->settings.questionsPerExam, static_cast<int>(questions));
        defaults.minutes = earlier->settings.minutes;
        defaults.passMark = earlier->settings.passMark;
    }
    txtName_->setText(QString::fromStdString(defaults.name));
    // The range is set before the value, so a count above the previous range is not clamped.
    spnQuestions_->setRange(1, static_cast<int>(questions));
    spnQuestions_->setValue(defaults.questionsPerExam);
    spnMinutes_->setValue(defaults.minutes); // after the count, whose change sets the minutes
    spnPassMark_->setValue(defaults.passMark);
}

void frmImport::import()
{
    // There is nothing to import without a preview, as after an unload.
    if (!preview_)
        return;
    const ImportPreview& p = *preview_;
    // A bank cannot be replaced while an exam on it is open; the user is told and nothing changes.
    if (!replacing_.empty() && shelf_.examOpenOn(context_, replacing_)) {
        // The dialog stays: ending the exam and clicking Import again is all it takes.
        const InstalledBank* earlier = shelf_.bank(replacing_);
        context_.services.messages.show("An exam on \"" + (earlier ? earlier->settings.name : replacing_)
                                            + "\" is open. End it or close it, then import the new version.",
                                        ui::MessageButtons::Ok, ui::MessageIcon::None);
        return;
    }
    // The settings are rebuilt from the file's defaults with the trimmed typed name, then the
    // three spin box values override the defaults.
    BankSettings settings = defaultSettings(txtName_->text().trimmed().toStdString(),
                                            static_cast<int>(p.bank.questions.size()), p.bank.categories);
    settings.questionsPerExam = spnQuestions_->value();
    settings.minutes = spnMinutes_->value();
    settings.passMark = spnPassMark_->value();
    fillTexts(settings);
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(p.file, error);
    // This recorded path is what open() compares against to recognise the same file next time.
    settings.sourceFile = error ? p.file : whole;
    // The folder is the replaced bank's folder, or the one that installBank returns for a fresh
    // install.
    std::string folder = replacing_;
    try {
        if (replacing_.empty()) {
            folder = installBank(p, settings, shelf_.workDir);
        } else {
            // The windows open on the earlier version let go of its store first.
            shelf_.forget(context_, replacing_);
            replaceBank(p, settings, shelf_.workDir, replacing_);
        }
    } catch (const CustomBankError& failure) {
        // The dialog stays, so another name or another try after freeing space is one click.
        context_.services.messages.show(failure.what(), ui::MessageButtons::Ok, ui::MessageIcon::Warning);
        return;
    }
    // The shelf is reloaded so that it lists the bank just written before the bank goes into the
    // menus.
    shelf_.reload();
    std::string text = replacing_.empty()
        ? "The bank \"" + settings.name + "\" was added to the Exam and Review menus."
        : "The bank \"" + settings.name + "\" now holds the new version of its file; its score history is kept.";
    // A failure to add the bank to the menus does not undo the import; its text is appended to the
    // result message.
    if (const auto failure = shelf_.addToMenus(folder))
        text += " " + *failure;
    // The main window's menus are rebuilt only when it exists and is loaded.
    if (ui::Window* main = context_.windows.live(ui::kMainWindow); main && main->isLoaded())
        static_cast<CustomMain*>(main)->refreshMenus();
    // Unloading comes before the message, so the dialog is already gone while the user reads the
    // result.
    unload();
    context_.services.messages.show(text, ui::MessageButtons::Ok, ui::MessageIcon::None);
}

void frmImport::cancel()
{
    // Cancel writes nothing; unloading drops the preview and the chosen settings.
    unload();
}

} // namespace norvane::custom
