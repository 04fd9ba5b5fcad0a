#pragma once
// IMS QTI items (2.1 and 2.2 with camelCase names, 3.0 with "qti-" names) and content packages
// (a zip with imsmanifest.xml). An item maps when it has one choiceInteraction whose choices are
// scored by its correct response or its mapping.
#include "interchange/Limits.h"
#include "interchange/Model.h"

#include <filesystem>
#include <string>

namespace norvane::interchange {

// One item file. Pictures it shows from beside it cannot be reached here (only a package holds
// them): they are left out with a warning; a picture given as a data: address is taken.
ReadResult readQtiItem(const std::string& where, const std::string& bytes, const Limits& limits);

// A content package: the items its manifest lists, in order, each `where` the entry's name;
// pictures resolved relative to their item inside the package; categories from the sections
// of an assessment test in the package, when there is one.
ReadResult readQtiPackage(const std::filesystem::path& zip, const Limits& limits);

// The bank as a QTI 2.1 content package: one item file per question, its picture beside it,
// an assessment test with a section per run of one category, and imsmanifest.xml. Throws
// std::runtime_error with the reason when the package cannot be written.
void writeQtiPackage(const Bank& bank, const std::filesystem::path& zip);

} // namespace norvane::interchange
