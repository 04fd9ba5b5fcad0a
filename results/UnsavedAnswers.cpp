/*
 * Works out how an answer the exam could not write changes the score: it reads that question's
 * stored marks and key from the bank's working and key tables, then compares both the stored marks
 * and the unsaved ones against the key.
 */
#include "results/UnsavedAnswers.h"

#include "store/Database.h"
#include "store/Schema.h"

namespace norvane::results {

AnswerShift shiftOfUnsaved(const std::filesystem::path& workDir, const std::string& storeFile, int bank,
                           const app::RunState::UnsavedAnswers& unsaved)
{
    const std::string w = store::workingTableName(bank);
    const std::string k = store::keyTableName(bank);
    std::string fields = w + ".catid";
    for (int i = 1; i <= 4; ++i)
        fields += ", " + w + ".correctanswer" + std::to_string(i);
    for (int i = 1; i <= 4; ++i)
        fields += ", " + k + ".correctanswer" + std::to_string(i);
    store::Database db = store::Database::open(workDir, storeFile);
    store::RecordSet row = db.openRecordSet("SELECT " + fields + " FROM " + w + " INNER JOIN " + k + " ON " + w
                                                + ".ID = " + k + ".ID WHERE " + w + ".ID = "
                                                + std::to_string(unsaved.questionId),
                                            store::RecordSetKind::Snapshot);
    AnswerShift shift;
    // With no row for the question, the shift is returned as default-constructed.
    if (row.recordCount() == 0)
        return shift;
    bool storedRight = true;
    bool shownRight = true;
    for (int i = 0; i < 4; ++i) {
        // Columns 1–4 hold the working table's four marks and 5–8 the key's; an answer is right
        // only when all four marks match.
        const bool key = row.fieldAt(0, 5 + i).toBool();
        storedRight = storedRight && row.fieldAt(0, 1 + i).toBool() == key;
        shownRight = shownRight && unsaved.marks[static_cast<size_t>(i)] == key;
    }
    // For example, wrong stored marks and right unsaved marks give 1 - 0 = +1, and both right or
    // both wrong give 0.
    shift.correct = static_cast<int>(shownRight) - static_cast<int>(storedRight);
    shift.category = static_cast<long>(row.fieldAt(0, 0).toInt());
    return shift;
}

} // namespace norvane::results
