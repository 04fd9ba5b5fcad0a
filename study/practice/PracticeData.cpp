/*
 * Builds a PracticeInput for one bank from the store's question and category tables, read as
 * snapshots, and from the history file's past answers for the profile's edition. nowUtc and seed
 * stay at their defaults for the caller to set.
 */
#include "study/practice/PracticeData.h"

#include "app/AppContext.h"
#include "history/HistoryFile.h"
#include "store/Catalogue.h"
#include "store/Database.h"

namespace norvane::study::practice {

PracticeInput readPracticeInput(app::AppContext& context, int bank)
{
    PracticeInput input;
    {
        store::Database db = store::Database::open(context.workDir, context.profile.storeFileName);
        store::RecordSet questions =
            db.openRecordSet(store::catalogue::drawWorkingTable(bank), store::RecordSetKind::Snapshot);
        for (questions.moveFirst(); !questions.eof(); questions.moveNext()) {
            const store::Value id = questions.field("ID");
            const store::Value category = questions.field("catid");
            // Rows without an integer ID are skipped. A non-integer category becomes -1, which no
            // weak category ever matches.
            if (id.isInteger())
                input.bank.push_back({id.toInt(), category.isInteger() ? static_cast<int>(category.toInt()) : -1});
        }
        store::RecordSet categories =
            db.openRecordSet(store::catalogue::categoryTable(), store::RecordSetKind::Snapshot);
        for (categories.moveFirst(); !categories.eof(); categories.moveNext())
            input.categoryNames.push_back(categories.field("cat_desc").toText());
    }
    input.history = history::readPastAnswers(history::HistoryFile(context.workDir).path(),
                                             context.profile.edition, bank);
    // Integer division drops the remainder, so a pass mark of 705 gives 70.
    input.passPercent = context.profile.passMark / 10;
    return input;
}

} // namespace norvane::study::practice
