#pragma once
// Reading one QTI item into a ReadItem, with the pictures it shows left as references for the
// caller (a package resolves them; a lone item cannot).
#include "interchange/Limits.h"
#include "interchange/Model.h"
#include "interchange/XmlTree.h"

#include <string>
#include <vector>

namespace norvane::interchange {

struct QtiItem {
    ReadItem item;
    std::vector<std::string> pictures; // src of each picture the stem shows, as written
    std::vector<Problem> warnings;
};

// QTI 3.0 names ("qti-choice-interaction", "response-identifier") become the 2.x ones
// ("choiceInteraction", "responseIdentifier"), so one reader serves both.
void normaliseQtiNames(XmlNode& node);

// Reads an item whose document root is `root` (names already normalised). `readable` is false
// when the root is no assessmentItem at all.
QtiItem readQtiItemTree(const std::string& where, const XmlNode& root, bool& readable);

} // namespace norvane::interchange
