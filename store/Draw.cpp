#include "store/Draw.h"

#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/StoreError.h"
#include "store/detail/SameName.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace norvane::store {

namespace {
// IDs spread over a thousand times more numbers than there are questions are drawn by position
// among the IDs instead of by value: drawing values would hardly ever hit one. Both ways every
// question not yet drawn is equally likely.
constexpr double kSparseSpread = 1000.0;

// What a new exam starts without, cleared in the draw's own transaction: the earlier draw, the
// marks left in the bank by an exam that never reached the score sheet's Exit (a killed program,
// say), and the earlier exam's marks for review. One more table to clear is one more line here.
std::vector<std::string> clearingStatements(int bank)
{
    return {
        catalogue::clearDrawn(),
        catalogue::resetAnswers(bank),
        catalogue::clearItemMarks(),
    };
}

// The marks for review are the program's own table, not part of the bank's layout. One left in
// another shape (by an older build, or by hand) would fail every draw's fill for good, so it is
// made again, empty: it holds nothing but the marks of an exam that is over.
bool itemMarksHasItsShape(Database& db)
{
    RecordSet columns = db.openRecordSet(catalogue::itemMarksColumns(), RecordSetKind::Snapshot);
    if (columns.recordCount() != 3)
        return false;
    bool sound = true;
    for (columns.moveFirst(); !columns.eof(); columns.moveNext()) {
        const std::string name = columns.field(0).toText();
        const bool key = columns.field(1).toInt() != 0;
        sound = sound
            && ((detail::sameName(name, "sl_no") && !key) || (detail::sameName(name, "ID") && key)
                || (detail::sameName(name, "marked") && !key));
    }
    return sound;
}
} // namespace

DrawOutcome DrawQuestions(int n, const DrawSource& source, RandomSource& random)
{
    Database db = Database::open(source.workDir, source.storeFileName);
    // The clearing, the new draw and its rows of marks for review reach the disk together, in
    // one write: a failed write leaves the earlier draw and the bank's marks whole, never an
    // empty or half-filled tblRandom or marks cleared for a draw that did not happen.
    Database::Transaction transaction(db);
    if (!itemMarksHasItsShape(db)) {
        db.execute(catalogue::dropItemMarks());
        db.execute(itemMarksSchema());
    }
    for (const std::string& statement : clearingStatements(source.bank))
        db.execute(statement);

    RecordSet bank = db.openRecordSet(catalogue::drawWorkingTable(source.bank), RecordSetKind::Table);
    const long count = bank.recordCount();
    RecordSet drawn = db.openRecordSet(catalogue::drawnTable(), RecordSetKind::Dynaset);

    if (count < n || n <= 0) {
        transaction.commit(); // the refusal leaves tblRandom empty and the bank's marks cleared
        return count < n ? DrawOutcome::BankTooSmall : DrawOutcome::Drawn;
    }

    // The least and greatest ID bound the candidates whatever order the rows are stored in.
    // Only whole-number IDs can be drawn; a damaged bank whose IDs repeat or are no numbers
    // could never give n questions, and is refused instead of drawn forever.
    std::set<std::int64_t> ids;
    for (bank.moveFirst(); !bank.eof(); bank.moveNext())
        if (const Value id = bank.field("ID"); id.isInteger())
            ids.insert(id.toInt());
    const std::int64_t first = ids.empty() ? 0 : *ids.begin();
    const std::int64_t last = ids.empty() ? 0 : *ids.rbegin();
    // Counted without overflow: the IDs may span the whole 64-bit range.
    const std::uint64_t range = static_cast<std::uint64_t>(last) - static_cast<std::uint64_t>(first);
    if (static_cast<long>(ids.size()) < n)
        throw StoreError(db.path(), catalogue::drawWorkingTable(source.bank),
                         "the bank's question IDs are damaged: " + std::to_string(ids.size())
                             + " distinct whole-number IDs for " + std::to_string(n) + " questions");
    const bool sparse = static_cast<double>(range) >= kSparseSpread * static_cast<double>(ids.size());
    const std::vector<std::int64_t> byPosition(ids.begin(), ids.end());

    random.reseed();
    bank.setIndex("primaryKey");
    for (int k = 1; k <= n;) {
        // Every ID from the least to the greatest can come, however wide the span.
        const std::int64_t c = sparse
            ? byPosition[static_cast<size_t>(random.nextBetween(0, static_cast<std::int64_t>(byPosition.size()) - 1))]
            : random.nextBetween(first, last);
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
    // Every drawn question starts unmarked for review, in the same write as the draw.
    db.execute(catalogue::fillItemMarks());
    transaction.commit();
    return DrawOutcome::Drawn;
}

void DrawChosenQuestions(const std::vector<std::int64_t>& ids, const DrawSource& source)
{
    Database db = Database::open(source.workDir, source.storeFileName);
    Database::Transaction transaction(db);
    for (const std::string& statement : clearingStatements(source.bank))
        db.execute(statement);
    RecordSet bank = db.openRecordSet(catalogue::drawWorkingTable(source.bank), RecordSetKind::Table);
    RecordSet drawn = db.openRecordSet(catalogue::drawnTable(), RecordSetKind::Dynaset);
    bank.setIndex("primaryKey");
    std::set<std::int64_t> taken;
    int k = 1;
    for (const std::int64_t id : ids) {
        bank.seek("=", Value(id));
        if (bank.noMatch() || !taken.insert(id).second)
            throw StoreError(db.path(), catalogue::drawWorkingTable(source.bank),
                             "question " + std::to_string(id)
                                 + (bank.noMatch() ? " is no longer in the bank" : " is chosen twice"));
        drawn.addNew();
        drawn.setField("sl_no", Value(k++));
        drawn.setField("ID", Value(id));
        drawn.update();
    }
    db.execute(catalogue::fillItemMarks());
    transaction.commit();
}

} // namespace norvane::store
