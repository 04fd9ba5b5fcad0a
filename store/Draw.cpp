#include "store/Draw.h"

#include "store/Catalogue.h"
#include "store/Database.h"

#include <algorithm>

namespace norvane::store {

void DrawQuestions(int n, const DrawSource& source, ui::MessageService& messages, RandomSource& random)
{
    Database db = Database::open(source.workDir, source.storeFileName);
    // Emptying and refilling tblRandom reach the disk together, in one write.
    Database::Transaction transaction(db);
    db.execute(catalogue::clearDrawn());

    RecordSet bank = db.openRecordSet(catalogue::drawWorkingTable(source.bank), RecordSetKind::Table);
    const long count = bank.recordCount();
    RecordSet drawn = db.openRecordSet(catalogue::drawnTable(), RecordSetKind::Dynaset);

    if (count < n || n <= 0) {
        transaction.commit();
        if (count < n)
            messages.show(kDrawRefusedMessage, ui::MessageButtons::Ok, ui::MessageIcon::None);
        return;
    }

    // The least and greatest ID bound the candidates whatever order the rows are stored in.
    std::int64_t first = 0, last = 0;
    bank.moveFirst();
    first = last = bank.field("ID").toInt();
    for (bank.moveNext(); !bank.eof(); bank.moveNext()) {
        const std::int64_t id = bank.field("ID").toInt();
        first = std::min(first, id);
        last = std::max(last, id);
    }

    random.reseed();
    bank.setIndex("primaryKey");
    for (int k = 1; k <= n;) {
        // Every ID from the least to the greatest can come, however wide the span.
        const std::int64_t c = random.nextBetween(first, last);
        bank.seek("=", Value(c));
        if (bank.noMatch())
            continue; // a gap in the IDs
        drawn.findFirst(catalogue::drawnCriterion(static_cast<long>(c)));
        if (!drawn.noMatch())
            continue; // drawn before
        drawn.addNew();
        drawn.setField("sl_no", Value(k));
        drawn.setField("ID", Value(c));
        drawn.update();
        ++k;
    }
    transaction.commit();
}

} // namespace norvane::store
