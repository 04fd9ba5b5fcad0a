#include "store/Draw.h"

#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <algorithm>
#include <cstdint>
#include <set>

namespace norvane::store {

namespace {
// A bank's IDs may have gaps (a gap is drawn again), but IDs spread over a thousand times more
// numbers than there are questions mean a damaged bank: the draw would hardly ever hit one.
constexpr double kMaxIdSpread = 1000.0;
} // namespace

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
    // Only whole-number IDs can be drawn; a damaged bank whose IDs repeat, are no numbers or
    // lie too far apart could never give n questions, and is refused instead of drawn forever.
    std::set<std::int64_t> ids;
    for (bank.moveFirst(); !bank.eof(); bank.moveNext())
        if (const Value id = bank.field("ID"); id.isInteger())
            ids.insert(id.toInt());
    const std::int64_t first = ids.empty() ? 0 : *ids.begin();
    const std::int64_t last = ids.empty() ? 0 : *ids.rbegin();
    // Counted without overflow: the IDs may span the whole 64-bit range.
    const std::uint64_t range = static_cast<std::uint64_t>(last) - static_cast<std::uint64_t>(first);
    if (static_cast<long>(ids.size()) < n || static_cast<double>(range) >= kMaxIdSpread * static_cast<double>(ids.size()))
        throw StoreError(db.path(), catalogue::drawWorkingTable(source.bank),
                         "the bank's question IDs are damaged: " + std::to_string(ids.size())
                             + " distinct whole-number IDs from " + std::to_string(first) + " to " + std::to_string(last)
                             + " for " + std::to_string(n) + " questions");

    random.reseed();
    bank.setIndex("primaryKey");
    const double span = static_cast<double>(range) + 1.0;
    for (int k = 1; k <= n;) {
        const double r = random.nextFraction();
        const auto offset = std::min(range, static_cast<std::uint64_t>(span * r));
        const auto c = static_cast<std::int64_t>(static_cast<std::uint64_t>(first) + offset);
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
