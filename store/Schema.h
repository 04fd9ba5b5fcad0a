#pragma once
#include <string>

namespace norvane::store {

// The SQL that creates an empty store of the layout the programs read: per bank a working
// table RAV_ExamN and a key table RAV_ExamNN (each with the index "primaryKey" on ID),
// tblRandom, showans, cat, cat_scores, "Test Information" and item_marks. Stored order is insertion order,
// so a builder inserts questions by ascending ID.
std::string schemaScript(int bankCount);

// The table of the candidate's marks for review. Stores written before it existed lack it; the
// exam creates it when it is missing.
std::string itemMarksSchema(); // "CREATE TABLE IF NOT EXISTS item_marks (...);"

// Names of a bank's tables: bank 1 -> RAV_Exam1 / RAV_Exam11.
std::string workingTableName(int bank);
std::string keyTableName(int bank);

} // namespace norvane::store
