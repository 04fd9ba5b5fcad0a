/*
 * Builds the main window for the user's own banks. createControls makes the menus and keeps the
 * Exam and Review actions of each slot. refreshMenus then sets their captions and enabled state
 * from the shelf's menu banks. Every entry first goes through activateSlot or activateAny, which
 * make a bank active or show why not, and only then calls the shell's handler with bank 1, since
 * each custom profile holds one bank.
 */
#include "custom/CustomMain.h"

#include "app/AppContext.h"
#include "custom/CustomWindows.h"
#include "custom/Shelf.h"
#include "shell/LaunchChoices.h"
#include "ui/FormBuilder.h"
#include "ui/WindowNames.h"

#include <QAction>
#include <QMenu>

namespace norvane::custom {

namespace {

constexpr const char* kNoBankYet =
    "There is no question bank yet. Open a file of questions with Study, Open Question Bank...";

// A bank's name as a menu caption: its own "&" shown as written, the slot's digit the access key.
QString entryCaption(const std::string& prefix, int slot, const std::string& name)
{
    QString shown = QString::fromStdString(name);
    // Doubling "&" makes Qt show it literally instead of treating it as an access key. Example:
    // slot 1 with "Q&A" gives "&1 Q&&A", shown as "1 Q&A" with 1 as the key.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QString::fromStdString(prefix) + QStringLiteral("&%1 ").arg(slot) + shown;
}

} // namespace

CustomMain::CustomMain(app::AppContext& context, Shelf& shelf)
    : ui::Window(context.windows, ui::kMainWindow), context_(context), shelf_(shelf)
{
}

ui::FormLook CustomMain::formLook() const
{
    return shell::mainWindowLook();
}

void CustomMain::createControls(ui::FormBuilder& b)
{
    QMenu* exam = b.menu("mnuExam", QStringLiteral("&Exam"));
    QMenu* review = b.menu("mnuFile", QStringLiteral("&Review"));
    const char* examNames[] = {"mnuExamsub1", "mnuExamsub2", "mnuExamsub3"};
    const char* reviewNames[] = {"menuFileSubExam1", "menuFileSubExam2", "menuFileSubExam3"};
    // Each lambda captures its slot by value. An entry therefore asks for its position in
    // menuBanks, whichever bank sits there after a refresh.
    for (int slot = 1; slot <= kMenuBanks; ++slot) {
        examEntries_[slot - 1] = b.menuItem(exam, examNames[slot - 1], QString(), false, [this, slot] { chooseExam(slot); });
        reviewEntries_[slot - 1] =
            b.menuItem(review, reviewNames[slot - 1], QString(), false, [this, slot] { chooseReview(slot); });
    }
    b.menuItem(exam, "mnuFileSubExit", QStringLiteral("&Exit"), true, [this] { shell::chooseExit(context_); });
    b.menuItem(review, "mnuReviewHistory", QStringLiteral("Score &History..."), true, [this] {
        if (activateAny())
            context_.showIfPresent(ui::kHistory);
    });

    QMenu* study = b.menu("mnuStudy", QStringLiteral("&Study"));
    b.menuItem(study, "mnuStudyOpen", QStringLiteral("&Open Question Bank..."), true, [this] { chooseOpen(); });
    b.menuItem(study, "mnuStudyBanks", QStringLiteral("&Banks..."), true,
               [this] { context_.showIfPresent(kBanksWindow); });
    // Which bank goes is chosen in the same list.
    b.menuItem(study, "mnuStudyRemove", QStringLiteral("&Remove Bank..."), true,
               [this] { context_.showIfPresent(kBanksWindow); });
    study->addSeparator();
    b.menuItem(study, "mnuStudyPractice", QStringLiteral("&Practice..."), true, [this] {
        if (activateAny())
            context_.showIfPresent(ui::kPractice);
    });
    b.menuItem(study, "mnuStudyTiming", QStringLiteral("&Timing..."), true, [this] {
        if (activateAny())
            context_.showIfPresent(ui::kTiming);
    });

    shell::addHelpMenu(b, context_);
    // Runs after the actions exist, giving them their first captions.
    refreshMenus();
}

void CustomMain::refreshMenus()
{
    const std::vector<const InstalledBank*> banks = shelf_.menuBanks();
    for (int slot = 1; slot <= kMenuBanks; ++slot) {
        // Slots beyond the listed banks get no bank and are shown as "(no bank)" and disabled.
        const InstalledBank* bank = slot <= static_cast<int>(banks.size()) ? banks[static_cast<size_t>(slot - 1)] : nullptr;
        const bool usable = bank && bank->problem.empty();
        // An unusable bank is shown by its folder, because its settings may not have been read. It
        // stays enabled, so choosing it reports its problem through activateSlot.
        const std::string name = !bank ? std::string("(no bank)") : usable ? bank->settings.name : bank->folder + " (cannot be opened)";
        examEntries_[slot - 1]->setText(entryCaption("", slot, name));
        reviewEntries_[slot - 1]->setText(entryCaption("Review ", slot, name));
        examEntries_[slot - 1]->setEnabled(bank != nullptr);
        reviewEntries_[slot - 1]->setEnabled(bank != nullptr);
    }
}

bool CustomMain::activateSlot(int slot)
{
    const std::vector<const InstalledBank*> banks = shelf_.menuBanks();
    // The list is read again at the moment of choosing, so the slot maps onto the current banks.
    if (slot < 1 || slot > static_cast<int>(banks.size()))
        return false;
    const InstalledBank& bank = *banks[static_cast<size_t>(slot - 1)];
    // Another bank's windows would take the place of the open exam's, and the exam would go.
    if (bank.folder != shelf_.active() && shelf_.examOpenOn(context_, shelf_.active())) {
        const InstalledBank* open = shelf_.bank(shelf_.active());
        context_.services.messages.show("An exam on \"" + (open ? open->settings.name : shelf_.active())
                                            + "\" is open. End it or close it, then choose another bank.",
                                        ui::MessageButtons::Ok, ui::MessageIcon::None);
        return false;
    }
    if (shelf_.activate(context_, bank.folder))
        return true;
    // The bank's own problem text is shown when it has one, otherwise a generic message.
    context_.services.messages.show(bank.problem.empty() ? "The bank \"" + bank.folder + "\" cannot be opened."
                                                         : bank.problem,
                                    ui::MessageButtons::Ok, ui::MessageIcon::Warning);
    return false;
}

bool CustomMain::activateAny()
{
    // A bank that is already active is kept. Otherwise the first bank, in menu order, that
    // activates is used.
    if (!shelf_.active().empty())
        return true;
    for (const InstalledBank* bank : shelf_.menuBanks())
        if (shelf_.activate(context_, bank->folder))
            return true;
    context_.services.messages.show(kNoBankYet, ui::MessageButtons::Ok, ui::MessageIcon::None);
    return false;
}

void CustomMain::chooseExam(int slot)
{
    if (activateSlot(slot))
        shell::chooseExam(context_, 1);
}

void CustomMain::chooseReview(int slot)
{
    // The main window is hidden only when the review actually opened.
    if (activateSlot(slot) && shell::chooseReview(context_, 1))
        hide();
}

void CustomMain::chooseOpen()
{
    // chooseFile is optional; when it is unset, the Open entry does nothing.
    if (!shelf_.chooseFile)
        return;
    if (const std::optional<std::filesystem::path> file = shelf_.chooseFile())
        openForImport(context_, *file);
}

void CustomMain::onCloseBox()
{
    // The close box behaves like Exit, so the same exit path runs either way.
    shell::chooseExit(context_);
}

} // namespace norvane::custom
