/*
 * Builds the store's statement texts by concatenation and by filling {slot} templates. Table names
 * are derived from the bank number: the working table is "rav_exam" followed by the bank digit,
 * and the key table is "rav_exam" followed by the digit twice, so bank 2 gives rav_exam2 and
 * rav_exam22. The style chooses the letter case used, and SingleBank always uses the bank-1
 * tables. Score and review texts are a select prefix that leaves its WHERE open, closed by a
 * condition fragment; drawnOnly can then narrow the result.
 */
#include "store/Catalogue.h"

#include <string_view>
#include <utility>
#include <vector>

namespace norvane::store::catalogue {

namespace {

// Fills {name} slots of a template.
std::string fill(std::string_view text, const std::vector<std::pair<std::string_view, std::string>>& slots)
{
    // The text is scanned left to right. At a '{' the slots are tried in order, and the first
    // exact, case-sensitive match is replaced and skipped. Replaced values are never rescanned,
    // and an unmatched '{' is copied as it stands. For example, "{W}.ID" with {W} as RAV_Exam1
    // gives "RAV_Exam1.ID".
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        if (text[i] == '{')
            for (const auto& [slot, value] : slots)
                if (text.substr(i, slot.size()) == slot) {
                    out += value;
                    i += slot.size();
                    replaced = true;
                    break;
                }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

// Bank 2 gives "2" from digit and "22" from twice.
std::string digit(int bank) { return std::to_string(bank); }
std::string twice(int bank) { return std::to_string(bank) + std::to_string(bank); }

// Leaves "WHERE ((" with one parenthesis unclosed; each condition fragment below closes it.
constexpr std::string_view kScoreSelect =
    "SELECT {W}.ID, {W}.correctanswer1,  {W}.correctanswer2, {W}.correctanswer3,  {W}.correctanswer4, "
    "{W}.question,  {W}.answer1, {W}.answer2, {W}.answer3,  {W}.answer4, {W}.explanation  "
    "FROM {W} INNER JOIN {K}  ON {W}.ID = {K}.ID  WHERE (([{W}].[id]=[{K}].[id]) AND  ";

// Ends in "));", closing the WHERE and the statement.
constexpr std::string_view kAnyFlagDiffers =
    "([{W}].[correctanswer1]<>[{K}].[correctanswer1])  OR ([{W}].[correctanswer2]<>[{K}].[correctanswer2])  "
    "OR ([{W}].[correctanswer3]<>[{K}].[correctanswer3])  OR ([{W}].[correctanswer4]<>[{K}].[correctanswer4]));";

// Closes the WHERE but adds no ';', so callers can append more conditions or the terminator.
constexpr std::string_view kAllFlagsAgree =
    "([{W}].[correctanswer1]=[{K}].[correctanswer1])  and ([{W}].[correctanswer2]=[{K}].[correctanswer2])  "
    "and ([{W}].[correctanswer3]=[{K}].[correctanswer3])  and ([{W}].[correctanswer4]=[{K}].[correctanswer4]))";

constexpr std::string_view kCategoryCorrect =
    "SELECT {W}.catID  FROM {W} INNER JOIN {K}  ON {W}.ID = {K}.ID  WHERE (([{W}].[id]=[{K}].[id]) AND  ";

constexpr std::string_view kWrongAnswers =
    "SELECT {w}.ID, {k}.correctanswer1,  {k}.correctanswer2, {k}.correctanswer3,  {k}.correctanswer4, "
    "{K}.question,  {K}.answer1, {K}.answer2, {K}.answer3,  {K}.answer4, {K}.explanation, {K}.diagram1,  "
    "{W}.correctanswer1, {W}.correctanswer2,  {W}.correctanswer3, {W}.correctanswer4, {w}.cat_desc  "
    "FROM {W} INNER JOIN {K}  ON {W}.ID = {K}.ID  WHERE (([{W}].[id]=[{K}].[id]) AND  ";

} // namespace

std::string clearDrawn() { return "delete * from tblrandom;"; }
std::string drawWorkingTable(int bank) { return "rav_exam" + digit(bank); }
std::string drawnTable() { return "tblrandom"; }
std::string drawnCriterion(long id) { return "ID =" + std::to_string(id); }

std::string examQuestions(int bank)
{
    const std::string w = "rav_exam" + digit(bank);
    return "SELECT tblRandom.id, " + w + ".* FROM " + w + " INNER JOIN tblRandom ON tblRandom.ID = " + w + ".ID ;";
}

std::string showAnswerTable() { return "showans"; }
std::string clearShowAnswer() { return "delete * from showans;"; }

std::string shownAnswer(int bank)
{
    const std::string k = "rav_exam" + twice(bank);
    return "SELECT " + k + ".* FROM " + k + " INNER JOIN showans ON " + k + ".ID = showans.id;";
}

std::string clearCategoryScores() { return "delete * from cat_scores;"; }

std::string scoreRows(CatalogueStyle style, int bank)
{
    if (style == CatalogueStyle::SingleBank) {
        // The single-bank sheet selects rows whose flags all agree, always on the bank-1 tables,
        // whatever bank is passed.
        const std::string text = std::string(kScoreSelect) + std::string(kAllFlagsAgree) + ";";
        return fill(text, {{"{W}", "RAV_Exam1"}, {"{K}", "RAV_Exam11"}});
    }
    // Bank 1 is spelled with a capital E, banks 2 and 3 with a small one.
    const std::string w = bank == 1 ? "RAV_Exam1" : "RAV_exam" + digit(bank);
    const std::string k = bank == 1 ? "RAV_Exam11" : "RAV_exam" + twice(bank);
    return fill(std::string(kScoreSelect) + std::string(kAnyFlagDiffers), {{"{W}", w}, {"{K}", k}});
}

std::string categoryTotal(CatalogueStyle style, int bank, int category)
{
    // Bank 2, category 5 gives "Select catid From RAV_exam2 WHERE catid=5".
    const std::string table = style == CatalogueStyle::SingleBank ? "rav_exam1" : "RAV_exam" + digit(bank);
    return "Select catid From " + table + " WHERE catid=" + std::to_string(category);
}

std::string categoryCorrect(CatalogueStyle style, int bank, int category)
{
    const bool single = style == CatalogueStyle::SingleBank;
    const std::string w = single ? "RAV_Exam1" : "RAV_exam" + digit(bank);
    const std::string k = single ? "RAV_Exam11" : "RAV_exam" + twice(bank);
    const std::string text = std::string(kCategoryCorrect) + std::string(kAllFlagsAgree) + " and  [{W}].[catid]=";
    // The category digits are appended after fill, so they never pass through slot replacement.
    return fill(text, {{"{W}", w}, {"{K}", k}}) + std::to_string(category);
}

std::string categoryTable() { return "cat"; }
std::string categoryScoreTable() { return "cat_scores"; }

std::string resetAnswers(int bank)
{
    const std::string w = "RAV_Exam" + digit(bank);
    // "No" is the banks' boolean word; translation turns it into 0 and drops the table qualifier
    // from each SET target.
    return "UPDATE " + w + " SET " + w + ".correctanswer1 = No,  " + w + ".correctanswer2 = No,  " + w
        + ".correctanswer3 = No,  " + w + ".correctanswer4 = No;";
}

std::string wrongAnswers(CatalogueStyle style, int bank)
{
    const std::string text = std::string(kWrongAnswers) + std::string(kAnyFlagDiffers);
    if (bank != 1) {
        const std::string w = "RAV_exam" + digit(bank);
        const std::string k = "RAV_exam" + twice(bank);
        // For banks 2 and 3, the lower-case and capital slots get the same names.
        return fill(text, {{"{w}", w}, {"{k}", k}, {"{W}", w}, {"{K}", k}});
    }
    // The operating-systems edition writes a few names of the select list with a small e.
    const bool small = style == CatalogueStyle::QuonThreeBank;
    return fill(text, {{"{w}", small ? "RAV_exam1" : "RAV_Exam1"},
                       {"{k}", small ? "RAV_exam11" : "RAV_Exam11"},
                       {"{W}", "RAV_Exam1"},
                       {"{K}", "RAV_Exam11"}});
}

std::string drawnOnly(const std::string& statement, int bank)
{
    // A ';' is stripped only when it is the very last character, then put back after the added
    // clause. For example, "...;" with bank 2 becomes "... AND rav_exam2.ID IN (SELECT ID FROM
    // tblRandom);".
    std::string narrowed = statement;
    const bool closed = !narrowed.empty() && narrowed.back() == ';';
    if (closed)
        narrowed.pop_back();
    narrowed += " AND rav_exam" + digit(bank) + ".ID IN (SELECT ID FROM tblRandom)";
    return closed ? narrowed + ";" : narrowed;
}

std::string reviewTable(int bank) { return "RAV_Exam" + twice(bank); }
std::string testInformationTable() { return "Test Information"; }

std::string itemMarksTable() { return "item_marks"; }
std::string clearItemMarks() { return "delete * from item_marks;"; }
// Copies sl_no and ID from each drawn row, with marked set to No.
std::string fillItemMarks() { return "INSERT INTO item_marks (sl_no, ID, marked) SELECT sl_no, ID, No FROM tblRandom;"; }
std::string itemMarkCriterion(long id) { return "ID =" + std::to_string(id); }
// The SQLite table-valued function lists the table's current columns.
std::string itemMarksColumns() { return "SELECT name, pk FROM pragma_table_info('item_marks');"; }
std::string dropItemMarks() { return "DROP TABLE IF EXISTS item_marks;"; }

} // namespace norvane::store::catalogue
