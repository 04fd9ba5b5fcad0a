/*
 * Wraps an optional Database and an optional RecordSet behind listener notifications. refresh()
 * opens the connection on first use and then reopens the record set. Each move, update and close
 * first passes through writeThenNotify, which writes an updatable view's pending edit before
 * taking the step, and notifies the listeners on a StoreError before rethrowing. The public method
 * then notifies once more on success. updateTogether and addRows put several writes in one
 * Database::Transaction and, on failure, put the record sets back in order and notify before
 * rethrowing.
 */
#include "store/BoundView.h"

#include "store/StoreError.h"

#include <exception>

namespace norvane::store {

BoundView::BoundView(std::filesystem::path workDir, std::string storeFileName, Mode mode)
    : workDir_(std::move(workDir)), fileName_(std::move(storeFileName)), mode_(mode)
{
}

BoundView::~BoundView()
{
    try {
        if (records_ && mode_ == Mode::Updatable)
            records_->update();
    } catch (...) {
        // Nobody is left to tell; see close().
    }
}

void BoundView::refresh()
{
    // Pending edits are written first; a failed write throws here, leaving the old record set and
    // the pointer as they were.
    writeThenNotify([] {});
    // The connection is opened once and then reused, including one installed by shareConnectionOf.
    if (!db_) {
        Database db = Database::open(workDir_, fileName_);
        // The check runs before db_ is set, so a refused view stays unconnected and the next
        // refresh tries the open again.
        if (mode_ == Mode::Updatable && db.isReadOnly())
            throw StoreError(db.path(), source_, "the file is read-only", StoreAction::Write, StoreCause::ReadOnly);
        db_.emplace(std::move(db));
    }
    // Reset first: the argument below is evaluated before emplace destroys the old value, so
    // without this the old record set would still be alive while the new one opens.
    records_.reset();
    records_.emplace(db_->openRecordSet(source_, mode_ == Mode::Updatable ? RecordSetKind::Dynaset : RecordSetKind::Snapshot));
    notify();
}

void BoundView::shareConnectionOf(const BoundView& other)
{
    if (!other.db_)
        throw StoreError(fileName_, source_, "the view to share a connection with is not open");
    // The old record set belongs to the previous connection, so the view reads as closed until the
    // next refresh opens one on the shared connection.
    records_.reset();
    db_.emplace(other.db_->share());
}

void BoundView::close()
{
    // If the write throws, the resets below are skipped, so the view stays open with its edit
    // pending.
    writeThenNotify([] {});
    records_.reset();
    db_.reset();
    notify();
}

RecordSet& BoundView::records()
{
    if (!records_)
        throw StoreError(fileName_, source_, "the view is not open");
    return *records_;
}

const RecordSet& BoundView::records() const
{
    if (!records_)
        throw StoreError(fileName_, source_, "the view is not open");
    return *records_;
}

// Writes the pending edits of an updatable view, then takes the step (a move). A failed write
// still tells the listeners, so the controls show what is stored and what is still pending.
template <class Step> void BoundView::writeThenNotify(Step&& step)
{
    // With no record set the step runs outside the try, so a move on a closed view throws from
    // records() without notifying.
    if (!records_)
        return step();
    try {
        if (mode_ == Mode::Updatable)
            records_->update();
        // The step runs only after a successful write, so a failed write leaves the pointer where
        // it was.
        step();
    } catch (const StoreError&) {
        notify();
        throw;
    }
}

// writeThenNotify notifies only on failure, so listeners hear of each move exactly once either
// way.
void BoundView::moveFirst() { writeThenNotify([this] { records().moveFirst(); }); notify(); }
void BoundView::moveLast() { writeThenNotify([this] { records().moveLast(); }); notify(); }
void BoundView::moveNext() { writeThenNotify([this] { records().moveNext(); }); notify(); }
void BoundView::movePrevious() { writeThenNotify([this] { records().movePrevious(); }); notify(); }

void BoundView::moveTo(long row) { writeThenNotify([this, row] { records().moveTo(row); }); notify(); }
void BoundView::findFirst(std::string_view criterion)
{
    writeThenNotify([this, criterion] { records().findFirst(criterion); });
    notify();
}

bool BoundView::updateTogether(std::initializer_list<BoundView*> views)
{
    // Only open, updatable views that have a pending edit take part.
    std::vector<BoundView*> writing;
    for (BoundView* view : views)
        if (view->records_ && view->mode_ == Mode::Updatable && view->records_->hasPendingEdit())
            writing.push_back(view);
    if (writing.empty())
        return false;
    // Checked before anything is held or begun, so a mismatch throws with no transaction open.
    for (BoundView* view : writing)
        if (!view->db_->sharesConnectionWith(*writing.front()->db_))
            throw StoreError(view->fileName_, view->source_, "views written together must share one connection");
    // Snapshots are taken before any write, because update() may consume the pending edits;
    // held[i] pairs with writing[i].
    std::vector<RecordSet::HeldEdits> held;
    for (BoundView* view : writing)
        held.push_back(view->records_->holdEdits());
    try {
        // One transaction on the first view's connection covers every writer, because they all
        // share it.
        Database::Transaction transaction(*writing.front()->db_);
        for (BoundView* view : writing)
            view->records_->update();
        transaction.commit();
    } catch (const StoreError&) {
        // Rolled back: what a view wrote before the failure never reached the file.
        for (size_t i = 0; i < writing.size(); ++i) {
            // Only a StoreError restores the edits; each view then holds its edits pending again,
            // as after a failed move.
            writing[i]->records_->restoreEdits(held[i]);
            writing[i]->notify();
        }
        throw;
    }
    for (BoundView* view : writing)
        view->notify();
    return true;
}

void BoundView::update()
{
    // Decided before the write, which clears the pending state.
    const bool writing = records_ && mode_ == Mode::Updatable && (records_->hasPendingEdit() || records_->isAdding());
    writeThenNotify([] {});
    // On failure writeThenNotify has already notified and thrown, so this runs only after a
    // successful write.
    if (writing) // a grid over the view shows the row as written
        notify();
}

Value BoundView::fieldOrNull(std::string_view name) const
{
    if (!records_ || !records_->hasCurrent())
        return Value();
    // A field the record source lacks is a damaged store, not an empty box.
    if (!records_->hasField(name))
        throw StoreError(db_ ? db_->path() : fileName_, source_, "no such column: " + std::string(name));
    return records_->field(name);
}

void BoundView::editField(std::string_view name, const Value& value)
{
    if (mode_ != Mode::Updatable || !records_ || !records_->hasCurrent())
        return;
    records_->setField(name, value);
}

int BoundView::addListener(Listener listener)
{
    // Ids start at 1 and only grow, so a removed id is never handed out again.
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void BoundView::removeListener(int id)
{
    // An unknown id removes nothing.
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void BoundView::notify()
{
    // The loop runs over a copy, so a listener that adds or removes listeners does not invalidate
    // it. A listener removed mid-round is still called this round.
    const auto copy = listeners_;
    for (const auto& [id, listener] : copy)
        listener();
}

void BoundView::addRow(const std::vector<std::pair<int, Value>>& fieldsByPosition)
{
    addRows({fieldsByPosition});
}

void BoundView::addRows(const std::vector<std::vector<std::pair<int, Value>>>& rows, std::string_view clearFirst)
{
    RecordSet& set = records();
    // The failure is kept so the transaction goes out of scope, and rolls back, before the record
    // set is repaired.
    std::exception_ptr failure;
    {
        Database::Transaction transaction(*db_);
        try {
            if (!clearFirst.empty()) {
                db_->execute(clearFirst);
                // The set is re-read so it no longer holds the rows just deleted.
                set.requery();
            }
            for (const auto& fields : rows) {
                set.addNew();
                for (const auto& [ordinal, value] : fields)
                    set.setField(ordinal, value);
                set.update();
            }
            transaction.commit();
        } catch (...) {
            // Every exception is caught, not only StoreError, so any failure rolls back.
            failure = std::current_exception();
        }
    } // rolled back here unless committed
    if (failure) {
        // The set still holds the rows added before the failure: read the table as it now is.
        set.cancelUpdate();
        try {
            set.requery();
        } catch (...) {
        }
        notify();
        std::rethrow_exception(failure);
    }
    notify();
}

} // namespace norvane::store
