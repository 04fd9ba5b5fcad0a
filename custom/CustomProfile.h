#pragma once
// The edition profile of one of the user's own banks, made at run time from its settings:
// a single-bank profile whose store is the bank's, scored over the drawn questions.
#include "app/EditionProfile.h"
#include "custom/BankSettings.h"

#include <string>

namespace norvane::custom {

// The program's name: its per-user folder, its window class, its menu entry.
inline constexpr const char* kProgramName = "norvane_custom";

// `folder`: the bank's folder name under banks/ (BankFolders.h). The profile's edition is
// "custom-<folder>", which keeps each bank's attempts apart in the one score history.
app::EditionProfile customProfile(const BankSettings& settings, const std::string& folder);

// The profile while no bank is there: the main window opens, its bank entries say there is none.
app::EditionProfile noBankProfile();

} // namespace norvane::custom
