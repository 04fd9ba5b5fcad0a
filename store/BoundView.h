#pragma once
#include "store/Database.h"
#include "store/RecordSet.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvane::store {

// A window's hidden data control: a record source on the store file whose current row the
// bound controls show. An updatable view writes the controls' edits when the row pointer moves,
// on update(), on refresh and when it closes; a read-only view is a snapshot and never writes.
//
// A failed write keeps the edits pending and the pointer where it was, tells the listeners (so
// the controls show the row as it stands: stored values with the pending edits over them) and
// throws the StoreError; the next move, update or close tries again. Nothing is dropped unless
// the caller calls records().cancelUpdate().
class BoundView {
public:
    enum class Mode { Updatable, ReadOnly };

    BoundView(std::filesystem::path workDir, std::string storeFileName, Mode mode);
    ~BoundView();
    BoundView(const BoundView&) = delete;
    BoundView& operator=(const BoundView&) = delete;

    Mode mode() const { return mode_; }
    const std::string& storeFileName() const { return fileName_; }
    const std::filesystem::path& workDir() const { return workDir_; }

    void setRecordSource(std::string source) { source_ = std::move(source); }
    const std::string& recordSource() const { return source_; }

    // Opens the connection if needed, re-runs the record source and makes the first row current;
    // pending edits are written first. An updatable view on a file that is read-only is refused
    // here, before any edit is made. Errors are StoreError.
    void refresh();
    // Makes the view stand on the connection of `other` (open), so that writes of both can
    // join one transaction (updateTogether). Takes effect at the next refresh.
    void shareConnectionOf(const BoundView& other);
    bool isOpen() const { return records_.has_value(); }
    // Writes the current row's pending edit, then ends the connection; the controls then show
    // nothing. When the write fails the view stays open with the edit pending and the error is
    // thrown. Destroying an open view writes too, but a failure there reaches nobody: windows
    // close their views in their unload step, where a failure reaches the candidate.
    void close();

    RecordSet& records();
    const RecordSet& records() const;

    // Row moves write pending edits, then tell the bound controls.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Moves to the 0-based row, or to the first row meeting a criterion ("ID =17"; when none
    // does, the pointer stays and records().noMatch() says so).
    void moveTo(long row);
    void findFirst(std::string_view criterion);
    void update();
    // Writes the pending edits of several views on one connection (shareConnectionOf) in one
    // transaction: all reach the file or none does, and then every view keeps its edits
    // pending, as a failed move leaves them. Writes nothing, not even an empty transaction,
    // when no view has an edit; returns whether anything was written.
    static bool updateTogether(std::initializer_list<BoundView*> views);
    // Adds one row through the record set, its fields given by 0-based position, and writes it
    // at once. Listeners hear of the new row.
    void addRow(const std::vector<std::pair<int, Value>>& fieldsByPosition);
    // Adds several rows in one transaction: all are written or none. Listeners hear once.
    // A `clearFirst` action statement ("delete * from cat_scores;") runs first, in the same
    // transaction, so the table is replaced in one step.
    void addRows(const std::vector<std::vector<std::pair<int, Value>>>& rows, std::string_view clearFirst = {});

    bool hasCurrent() const { return records_ && records_->hasCurrent(); }
    // The current row's field, or null when the view is closed or has no current row.
    Value fieldOrNull(std::string_view name) const;
    // An edit from a bound control; ignored by a read-only view and when there is no current row.
    void editField(std::string_view name, const Value& value);

    using Listener = std::function<void()>;
    // Called after every refresh, move and close, so bound controls show the current row.
    int addListener(Listener listener);
    void removeListener(int id);
    void notify();

private:
    template <class Step> void writeThenNotify(Step&& step);

    std::filesystem::path workDir_;
    std::string fileName_;
    Mode mode_;
    std::string source_;
    std::optional<Database> db_;
    std::optional<RecordSet> records_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

} // namespace norvane::store
