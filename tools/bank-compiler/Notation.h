#pragma once
// One notation and American usage throughout: a table of spellings the banks avoid, each with
// the one they use, applied to question texts, answers, explanations, the edition's test
// information and the text of the exhibit pictures. A hit is a warning at its line.
#include "tools/bank-compiler/BankSource.h"
#include "tools/bank-compiler/Diagnostics.h"

#include <optional>
#include <string>
#include <vector>

namespace norvane::tools {

struct NotationRule {
    const char* pattern;   // ECMAScript regular expression
    bool ignoreCase;
    const char* preferred; // what the banks write instead
};

const std::vector<NotationRule>& notationRules();

// The first avoided spelling in the text, as "“Cat6”: write “Cat 6”"; none when it is clean.
std::optional<std::string> notationFault(const std::string& text);

void checkNotation(const EditionSources& sources, Diagnostics& diagnostics);

} // namespace norvane::tools
