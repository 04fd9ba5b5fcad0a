#pragma once
// A small store of one edition for looking at windows: the Test Information row, a few
// categories, and per bank as many questions as an exam draws (single and multiple answer,
// some with an exhibit reference), with a key that differs from the marks on some.
#include "app/EditionProfile.h"

#include <filesystem>
#include <string>

namespace norvane::tools {

// Writes the edition's store file into `folder` (which must exist); an existing file is replaced.
// A small GIFT file for the import: three categories, a multiple-answer question, and items the
// import refuses, so that its preview shows each kind of line.
std::string sampleGiftBank();

void writeSampleStore(const app::EditionProfile& profile, const std::filesystem::path& folder);

} // namespace norvane::tools
