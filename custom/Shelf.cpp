/*
 * Holds the installed banks, the menu choice read from the chosen-banks file, and which bank is
 * active. reload rebuilds the first two from disk; menuBanks, choose and addToMenus work on the
 * choice, while activate and forget switch the profile and release the windows bound to the
 * previous store. Pointers returned by bank and menuBanks point into banks_, so they hold only
 * until the next reload, which choose also runs.
 */
#include "custom/Shelf.h"

#include "app/AppContext.h"
#include "custom/CustomProfile.h"
#include "custom/CustomWindows.h"
#include "store/DiskSteps.h"
#include "ui/WindowNames.h"

#include <algorithm>
#include <fstream>

namespace norvane::custom {

namespace fs = std::filesystem;

namespace {

// Windows of the main window's own that stay when the bank changes.
bool keepsAcrossBanks(const std::string& name)
{
    // Every other window is released whenever the active bank changes or is forgotten.
    return name == ui::kMainWindow || name == kImportWindow || name == kBanksWindow;
}

} // namespace

Shelf::Shelf(fs::path dir) : workDir(std::move(dir)), profile(noBankProfile())
{
    reload();
}

void Shelf::reload()
{
    banks_ = listBanks(workDir);
    chosen_.clear();
    std::ifstream in(workDir / kChosenFile);
    // A missing file gives no lines and so no choice. Lines naming no installed bank, repeats and
    // any past the third are dropped; a bank listed with a problem is still kept.
    for (std::string line; std::getline(in, line) && chosen_.size() < kMenuBanks;)
        if (bank(line) && std::find(chosen_.begin(), chosen_.end(), line) == chosen_.end())
            chosen_.push_back(line);
}

const InstalledBank* Shelf::bank(const std::string& folder) const
{
    for (const InstalledBank& b : banks_)
        if (b.folder == folder)
            return &b;
    return nullptr;
}

std::vector<const InstalledBank*> Shelf::menuBanks() const
{
    std::vector<const InstalledBank*> out;
    for (const std::string& folder : chosen_)
        out.push_back(bank(folder));
    for (const InstalledBank& b : banks_)
        if (out.size() < kMenuBanks && std::find(out.begin(), out.end(), &b) == out.end())
            out.push_back(&b);
    return out;
}

// The windows loaded for the active bank show its store and texts: they go, and open afresh on
// the next one.
void Shelf::releaseBankWindows(app::AppContext& context)
{
    for (const std::string& name : context.windows.names())
        if (!keepsAcrossBanks(name) && context.windows.live(name))
            context.windows.release(name);
}

void Shelf::forget(app::AppContext& context, const std::string& folder)
{
    // Forgetting a bank that is not active leaves windows and profile alone.
    if (folder != active_)
        return;
    releaseBankWindows(context);
    profile = noBankProfile();
    active_.clear();
}

bool Shelf::examOpenOn(const app::AppContext& context, const std::string& folder) const
{
    const ui::Window* exam = context.windows.live(ui::kExamWindow);
    return folder == active_ && exam && exam->isLoaded();
}

bool Shelf::activate(app::AppContext& context, const std::string& folder)
{
    const InstalledBank* b = bank(folder);
    if (!b || !b->problem.empty())
        return false;
    // Activating the active bank again keeps its windows and profile as they are.
    if (folder == active_)
        return true;
    releaseBankWindows(context);
    profile = customProfile(b->settings, b->folder);
    active_ = folder;
    return true;
}

std::optional<std::string> Shelf::choose(const std::vector<std::string>& folders)
{
    std::string text;
    for (const std::string& folder : folders)
        text += folder + "\n";
    // The user's own, as every other file of the folder.
    store::PosixDisk disk;
    // On failure reload is not reached, so chosen_ keeps the previous choice.
    if (auto failure = store::replaceFile(workDir / kChosenFile, text, disk, true))
        return "The choice of banks could not be kept in \"" + (workDir / kChosenFile).string() + "\": " + *failure
            + ".";
    reload();
    return std::nullopt;
}

std::optional<std::string> Shelf::addToMenus(const std::string& folder)
{
    std::vector<std::string> folders;
    for (const InstalledBank* b : menuBanks())
        if (b->folder != folder)
            folders.push_back(b->folder);
    // Example: menus a, b, c and new d: three remain, cut to a, b, giving d, a, b. A folder
    // already listed moves to the front instead.
    if (folders.size() >= kMenuBanks)
        folders.resize(kMenuBanks - 1);
    folders.insert(folders.begin(), folder);
    return choose(folders);
}

} // namespace norvane::custom
