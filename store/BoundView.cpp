#include "store/BoundView.h"

#include "store/StoreError.h"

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
    if (records_ && mode_ == Mode::Updatable)
        records_->update();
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

} // namespace norvane::store
