#include "store/BoundView.h"

#include "store/StoreError.h"

#include <exception>

namespace norvane::store {

BoundView::BoundView(std::filesystem::path workDir, std::string storeFileName, Mode mode)
    : workDir_(std::move(workDir)), fileName_(std::move(storeFileName)), mode_(mode)
{
}

BoundView::~BoundView() = default;

void BoundView::refresh()
{
    if (records_ && mode_ == Mode::Updatable)
        records_->update();
    if (!db_)
        db_.emplace(Database::open(workDir_, fileName_));
    records_.reset();
    records_.emplace(db_->openRecordSet(source_, mode_ == Mode::Updatable ? RecordSetKind::Dynaset : RecordSetKind::Snapshot));
    notify();
}

void BoundView::close()
{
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

template <class Move> void BoundView::move(Move&& m)
{
    m(records());
    notify();
}

void BoundView::moveFirst() { move([](RecordSet& r) { r.moveFirst(); }); }
void BoundView::moveLast() { move([](RecordSet& r) { r.moveLast(); }); }
void BoundView::moveNext() { move([](RecordSet& r) { r.moveNext(); }); }
void BoundView::movePrevious() { move([](RecordSet& r) { r.movePrevious(); }); }

void BoundView::update()
{
    if (records_ && mode_ == Mode::Updatable) {
        const bool writing = records_->hasPendingEdit() || records_->isAdding();
        records_->update();
        if (writing) // a grid over the view shows the row as written
            notify();
    }
}

Value BoundView::fieldOrNull(std::string_view name) const
{
    if (!records_ || !records_->hasCurrent() || !records_->hasField(name))
        return Value();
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
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void BoundView::removeListener(int id)
{
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void BoundView::notify()
{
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
    std::exception_ptr failure;
    {
        Database::Transaction transaction(*db_);
        try {
            if (!clearFirst.empty()) {
                db_->execute(clearFirst);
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
