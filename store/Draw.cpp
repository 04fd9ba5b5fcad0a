#include "store/Draw.h"

#include "store/Catalogue.h"
#include "store/Database.h"

#include <algorithm>

namespace norvane::store {

void DrawQuestions(int n, const DrawSource& source, ui::MessageService& messages, RandomSource& random)
{
    Database db = Database::open(source.workDir, source.storeFileName);
    // The clearing and the new draw reach the disk together, in one write: a failed write
    // leaves the earlier draw whole, never an empty or half-filled tblRandom.
    Database::Transaction transaction(db);
    db.execute(catalogue::clearDrawn());

    RecordSet bank = db.openRecordSet(catalogue::drawWorkingTable(source.bank), RecordSetKind::Table);
    const long count = bank.recordCount();
    RecordSet drawn = db.openRecordSet(catalogue::drawnTable(), RecordSetKind::Dynaset);

    if (count < n || n <= 0) {
        transaction.commit(); // the refusal leaves tblRandom empty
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
    const double span = static_cast<double>(last - first + 1);
    for (int k = 1; k <= n;) {
        const double r = random.nextFraction();
        const auto c = std::min(last, static_cast<std::int64_t>(span * r) + first);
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
