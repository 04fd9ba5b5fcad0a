/*
 * Modal dialog listing every installed bank with a tick box, where up to three are chosen for the
 * main window's Exam and Review menus and a bank can be removed. fillList rebuilds the list from a
 * freshly reloaded shelf on load and after a removal; each row carries its folder under
 * kFolderRole, since the shown text varies. OK keeps the ticked folders through the shelf and
 * refreshes the main window's menus. Remove refuses while an exam is open on the bank, asks twice,
 * then removes it and, if asked, its score history.
 */
#include "custom/frmBanks.h"

#include "app/AppContext.h"
#include "custom/CustomMain.h"
#include "custom/CustomProfile.h"
#include "custom/CustomWindows.h"
#include "custom/InstallBank.h"
#include "custom/Shelf.h"
#include "history/HistoryFile.h"
#include "history/HistoryMessages.h"
#include "ui/AccessibleName.h"
#include "ui/FormBuilder.h"
#include "ui/WindowNames.h"

#include <QListWidget>

#include <algorithm>

namespace norvane::custom {

namespace {
// Sizes in twips, as formLook and the FormBuilder rectangles take them.
constexpr int kWidth = 6000;
constexpr int kHeight = 4200;
constexpr int kMargin = 120;
constexpr int kButtonHeight = 375;
constexpr int kFolderRole = Qt::UserRole;
} // namespace

frmBanks::frmBanks(app::AppContext& context, Shelf& shelf)
    : ui::Window(context.windows, kBanksWindow), context_(context), shelf_(shelf)
{
}

ui::FormLook frmBanks::formLook() const
{
    return ui::FormLook{.caption = "Banks", .clientWidthTwips = kWidth, .clientHeightTwips = kHeight};
}

void frmBanks::createControls(ui::FormBuilder& b)
{
    b.label("lblBanks", QStringLiteral("Tick up to three banks for the Exam and Review menus:"),
            {kMargin, kMargin, kWidth - 2 * kMargin, 300});
    lstBanks_ = new QListWidget(b.client());
    lstBanks_->setObjectName(QStringLiteral("lstBanks"));
    // The list fills the space between the label and the buttons: 4200 - 360 - 330 - 375 = 3135
    // twips high.
    lstBanks_->setGeometry(b.scale().rect({kMargin, kMargin + 330, kWidth - 2 * kMargin, kHeight - 3 * kMargin - 330 - kButtonHeight}));
    ui::setAccessibleName(*lstBanks_, QStringLiteral("Banks"));
    // Buttons sit one margin above the bottom edge, at 3705; OK at 3330 and Cancel at 4665 end one
    // margin from the right, 120 apart.
    const int buttons = kHeight - kMargin - kButtonHeight;
    b.commandButton("cmdRemove", QStringLiteral("&Remove Bank..."), {kMargin, buttons, 1800, kButtonHeight},
                    [this] { removeChosen(); });
    b.commandButton("cmdOK", QStringLiteral("OK"), {kWidth - kMargin - 2 * 1215 - 120, buttons, 1215, kButtonHeight},
                    [this] { ok(); }, ui::ButtonRole::Default);
    b.commandButton("cmdCancel", QStringLiteral("Cancel"), {kWidth - kMargin - 1215, buttons, 1215, kButtonHeight},
                    [this] { cancel(); }, ui::ButtonRole::Cancel);
}

void frmBanks::onLoad()
{
    form().setWindowModality(Qt::ApplicationModal);
    fillList();
}

void frmBanks::fillList()
{
    lstBanks_->clear();
    // Reload comes first: the pointers menuBanks returns point into the list reload replaces, and
    // the ticks are compared against them below.
    shelf_.reload();
    const std::vector<const InstalledBank*> listed = shelf_.menuBanks();
    for (const InstalledBank& bank : shelf_.banks()) {
        const bool usable = bank.problem.empty();
        std::error_code error;
        // Looked up only for usable banks; an unusable row shows its folder and problem instead.
        const bool fileThere = usable && std::filesystem::exists(bank.settings.sourceFile, error);
        const std::string from = fileThere ? bank.settings.sourceFile.filename().string()
                                           : bank.settings.sourceFile.filename().string() + ": moved or gone";
        auto* item = new QListWidgetItem(
            QString::fromStdString(usable ? bank.settings.name + " (" + std::to_string(bank.settings.bankQuestions)
                                                + " questions, from " + from + ")"
                                          : bank.folder + ": " + bank.problem),
            lstBanks_);
        item->setData(kFolderRole, QString::fromStdString(bank.folder));
        item->setToolTip(QString::fromStdString(usable ? bank.settings.sourceFile.string() : bank.problem));
        // Unusable banks get no flags, so they are shown disabled and cannot be ticked.
        item->setFlags(usable ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemFlags());
        // A bank filling a spare menu place shows ticked too, not only one chosen before; OK then
        // keeps it as chosen.
        const bool ticked = std::find(listed.begin(), listed.end(), &bank) != listed.end();
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
}

void frmBanks::onUnload()
{
    // Clears the pointer to the list when the form goes; createControls sets it again on the next
    // load.
    lstBanks_ = nullptr;
}

void frmBanks::ok()
{
    std::vector<std::string> folders;
    for (int i = 0; i < lstBanks_->count(); ++i)
        if (lstBanks_->item(i)->checkState() == Qt::Checked)
            folders.push_back(lstBanks_->item(i)->data(kFolderRole).toString().toStdString());
    // More than three are refused with nothing kept, and the dialog stays open.
    if (folders.size() > static_cast<std::size_t>(kMenuBanks)) {
        context_.services.messages.show("Tick at most three banks: the menus list three at a time.",
                                        ui::MessageButtons::Ok, ui::MessageIcon::None);
        return;
    }
    // On failure the dialog stays open and the menus are left as they were.
    if (const auto failure = shelf_.choose(folders)) {
        context_.services.messages.show(*failure, ui::MessageButtons::Ok, ui::MessageIcon::Warning);
        return;
    }
    // Refreshed only when the main window is loaded; the cast relies on the window registered
    // under the main name being a CustomMain.
    if (ui::Window* main = context_.windows.live(ui::kMainWindow); main && main->isLoaded())
        static_cast<CustomMain*>(main)->refreshMenus();
    unload();
}

void frmBanks::removeChosen()
{
    const QListWidgetItem* item = lstBanks_->currentItem();
    if (!item) {
        context_.services.messages.show("Choose the bank to remove in the list first.", ui::MessageButtons::Ok,
                                        ui::MessageIcon::None);
        return;
    }
    const std::string folder = item->data(kFolderRole).toString().toStdString();
    const InstalledBank* bank = shelf_.bank(folder);
    const std::string name = bank && bank->problem.empty() ? bank->settings.name : folder;
    // Refused before any question: removing the store of an open exam would take that exam with
    // it.
    if (shelf_.examOpenOn(context_, folder)) {
        context_.services.messages.show("An exam on \"" + name + "\" is open. End it or close it, then remove the bank.",
                                        ui::MessageButtons::Ok, ui::MessageIcon::None);
        return;
    }
    auto ask = [this](const std::string& question) {
        return context_.services.messages.show(question, ui::MessageButtons::YesNo, ui::MessageIcon::Warning)
            == ui::MessageResult::Yes;
    };
    if (!ask("Remove the bank \"" + name + "\"? Its questions are removed from this program; the file it came "
             "from is left where it is."))
        return;
    // Both answers are taken before anything is removed.
    const bool clearHistory = ask("Clear the score history of \"" + name + "\" too? No keeps it.");
    // Forgotten before removal so windows on its store are released first; if removal then fails,
    // no bank is active.
    shelf_.forget(context_, folder);
    try {
        removeBank(shelf_.workDir, folder);
    } catch (const CustomBankError& failure) {
        context_.services.messages.show(failure.what(), ui::MessageButtons::Ok, ui::MessageIcon::Warning);
        return;
    }
    // History is cleared only once the folder is gone; a failure there is reported and the removal
    // stands.
    if (clearHistory) {
        try {
            // A profile built from the folder with default settings supplies the edition whose
            // history is cleared.
            history::HistoryFile(shelf_.workDir).clear(customProfile(BankSettings{}, folder).edition);
        } catch (const history::HistoryError& failure) {
            history::tellNotCleared(context_.services.messages, failure);
        }
    }
    // The menus leave it out at once; the ticks of the others stay as they are in the list.
    std::vector<std::string> kept;
    // Read before choose reloads the shelf; entries filling spare places are kept too, so they
    // become chosen.
    for (const InstalledBank* listed : shelf_.menuBanks())
        if (listed->folder != folder)
            kept.push_back(listed->folder);
    shelf_.choose(kept);
    // fillList reloads again and shows the new choice with its ticks.
    fillList();
    if (ui::Window* main = context_.windows.live(ui::kMainWindow); main && main->isLoaded())
        static_cast<CustomMain*>(main)->refreshMenus();
}

void frmBanks::cancel()
{
    // Nothing is kept: ticks changed in the list are lost.
    unload();
}

} // namespace norvane::custom
