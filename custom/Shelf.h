#pragma once
// The user's banks as the program holds them: every bank of the per-user folder, the (at most
// three) its Exam and Review menus list, and the one the windows work on now. The application
// context's profile is this shelf's `profile`: choosing another bank makes it that bank's, and
// lets go of the windows that showed the previous one, so each opens afresh on the new store.
#include "app/EditionProfile.h"
#include "custom/BankFolders.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace norvane::app {
class AppContext;
}

namespace norvane::custom {

inline constexpr int kMenuBanks = 3;
inline constexpr const char* kChosenFile = "chosen-banks.conf";

class Shelf {
public:
    explicit Shelf(std::filesystem::path workDir);

    const std::filesystem::path workDir;
    // The active bank's profile; with no bank, one that names none.
    app::EditionProfile profile;
    // The Open dialog: the file chosen, or nothing when cancelled. A test puts its own here.
    std::function<std::optional<std::filesystem::path>()> chooseFile;

    // Reads the per-user folder again.
    void reload();
    const std::vector<InstalledBank>& banks() const { return banks_; }
    const InstalledBank* bank(const std::string& folder) const;
    // The banks the menus list, in order: those chosen that are still there, filled up with the
    // others in folder order.
    std::vector<const InstalledBank*> menuBanks() const;
    const std::string& active() const { return active_; }

    // Makes `folder` the bank the windows work on. False (nothing changes) when it is not a
    // usable bank.
    bool activate(app::AppContext& context, const std::string& folder);
    // Before a bank is removed: when it is the active one, its windows go and no bank is active.
    void forget(app::AppContext& context, const std::string& folder);
    // Whether an exam on `folder` is open: its store may be neither replaced nor removed then,
    // or the candidate's exam would go with it.
    bool examOpenOn(const app::AppContext& context, const std::string& folder) const;
    // Keeps these (at most three) as the menus' banks. Returns the reason when the choice
    // could not be kept, or nothing.
    std::optional<std::string> choose(const std::vector<std::string>& folders);
    // Puts a new bank first in the menus; the last of three leaves them.
    std::optional<std::string> addToMenus(const std::string& folder);

private:
    void releaseBankWindows(app::AppContext& context);

    std::vector<InstalledBank> banks_;
    std::vector<std::string> chosen_;
    std::string active_;
};

} // namespace norvane::custom
