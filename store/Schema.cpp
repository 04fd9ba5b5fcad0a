/*
 * Builds the SQL text that creates an empty store, as plain strings with no engine access. Bank
 * numbers give the table names, and each bank gets a working table with category columns and a key
 * table without them, both from the same column list. The shared tables follow the banks, and the
 * whole script is bracketed by BEGIN and COMMIT so its tables are created in one transaction.
 */
#include "store/Schema.h"

namespace norvane::store {

std::string workingTableName(int bank)
{
    return "RAV_Exam" + std::to_string(bank);
}

std::string keyTableName(int bank)
{
    // The number is appended twice: bank 3 gives "RAV_Exam33" and bank 12 gives "RAV_Exam1212".
    return "RAV_Exam" + std::to_string(bank) + std::to_string(bank);
}

namespace {
std::string questionTable(const std::string& name, bool withCategory)
{
    std::string sql = "CREATE TABLE " + name + " (\n"
                      "  ID INTEGER NOT NULL,\n"
                      "  question TEXT,\n"
                      "  answer1 TEXT, answer2 TEXT, answer3 TEXT, answer4 TEXT,\n"
                      "  correctanswer1 INTEGER NOT NULL DEFAULT 0,\n"
                      "  correctanswer2 INTEGER NOT NULL DEFAULT 0,\n"
                      "  correctanswer3 INTEGER NOT NULL DEFAULT 0,\n"
                      "  correctanswer4 INTEGER NOT NULL DEFAULT 0,\n"
                      "  explanation TEXT,\n"
                      "  diagram1 TEXT,\n"
                      "  question_type TEXT";
    // Only working tables take catid and cat_desc; key tables end at question_type.
    if (withCategory)
        sql += ",\n  catid INTEGER,\n  cat_desc TEXT";
    sql += "\n);\n";
    // The index is named after its table, e.g. RAV_Exam1_primaryKey, and being unique it refuses a
    // second row with the same ID.
    sql += "CREATE UNIQUE INDEX " + name + "_primaryKey ON " + name + " (ID);\n";
    return sql;
}
} // namespace

std::string itemMarksSchema()
{
    return "CREATE TABLE IF NOT EXISTS item_marks (sl_no INTEGER, ID INTEGER PRIMARY KEY,"
           " marked INTEGER NOT NULL DEFAULT 0);\n";
}

std::string schemaScript(int bankCount)
{
    std::string sql = "BEGIN;\n";
    // A bankCount of 0 or less creates no question tables, only the shared ones below.
    for (int bank = 1; bank <= bankCount; ++bank) {
        sql += questionTable(workingTableName(bank), true);
        sql += questionTable(keyTableName(bank), false);
    }
    sql += "CREATE TABLE tblRandom (sl_no INTEGER, ID INTEGER);\n"
           "CREATE TABLE showans (ans_no INTEGER PRIMARY KEY, id INTEGER);\n"
           "CREATE TABLE cat (sl_no INTEGER, cat_desc TEXT);\n"
           "CREATE TABLE cat_scores (row_no INTEGER PRIMARY KEY, catid INTEGER, total INTEGER,"
           " Cat_correct INTEGER, cat_scores INTEGER);\n"
           "CREATE TABLE \"Test Information\" (test_name TEXT, author_name TEXT, copyright_date TEXT,"
           " test_description TEXT, test_disclaimer TEXT, number_of_questions TEXT);\n";
    // The same statement the exam runs on an older store, so its IF NOT EXISTS is kept here too.
    sql += itemMarksSchema();
    sql += "COMMIT;\n";
    return sql;
}

} // namespace norvane::store
