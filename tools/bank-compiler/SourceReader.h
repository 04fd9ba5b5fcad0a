#pragma once
// Reads an edition's sources (edition file, the subject's categories and banks) into structs
// that keep the line of every value. Faults of form (bad YAML, missing or unknown fields,
// values of the wrong kind) are reported here; faults of content are the validator's.
#include "tools/bank-compiler/BankSource.h"
#include "tools/bank-compiler/Diagnostics.h"

#include <filesystem>
#include <string>

namespace norvane::tools {

// Reads <banksDir>/editions/<edition>.yaml, then the subject folder it names, which must be
// `subjectFolder`. The result is complete only when no error was added to `diagnostics`.
EditionSources readEditionSources(const std::filesystem::path& banksDir, const std::string& edition,
                                  const std::string& subjectFolder, Diagnostics& diagnostics);

// The pieces, for a caller that has a file of one kind.
EditionSource readEditionFile(const std::filesystem::path& file, Diagnostics& diagnostics);
CategorySource readCategoryFile(const std::filesystem::path& file, Diagnostics& diagnostics);
// A bank file of either form: a list of questions, or a demo bank that takes chosen questions
// of another bank file in the same folder.
BankSource readBankFile(const std::filesystem::path& file, Diagnostics& diagnostics);

} // namespace norvane::tools
