#pragma once
// The bank version stamp of a store: a digest of what the store and its exhibit pictures hold
// (the store's layout, every row the compiler writes, every picture's name and bytes). Two
// builds of unchanged banks get one stamp, whenever and wherever they are built; any change of
// content gives another, which is how an installed program tells new banks from a user's copy.
#include "tools/bank-compiler/StoreWriter.h"

#include <filesystem>
#include <map>
#include <string>

namespace norvane::tools {

// `exhibits` maps each picture's name in the run folder to the file holding its bytes.
// The stamp is positive and fits SQLite's user_version.
int contentStamp(const StoreContent& content, const std::map<std::string, std::filesystem::path>& exhibits);

} // namespace norvane::tools
