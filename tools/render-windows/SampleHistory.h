#pragma once
#include "app/EditionProfile.h"

#include <filesystem>

namespace norvane::tools {

// A few weeks of attempts in the folder's score history, so the History window has lines,
// bars and a most-missed list to show.
void writeSampleHistory(const app::EditionProfile& profile, const std::filesystem::path& folder);

} // namespace norvane::tools
