#pragma once
#include "store/Value.h"
#include "store/detail/RowWriter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace norvane::store {

namespace detail {
class StoreFile;
}

// Table: a whole table in stored order, with an index to seek on.
// Dynaset: an updatable result (a table or a join) that can be searched with findFirst.
// Snapshot: a read-only result; it never writes.
enum class RecordSetKind { Table = 1, Dynaset = 2, Snapshot = 4 };

// The rows of one record source, read in full when it opens or is requeried (so no statement
// stays stepped and no read snapshot hides another connection's writes), with a current-row
// pointer, and which source of the FROM clause each column belongs to. Edits of the current row
// are kept until the pointer moves or update() runs; then only the edited fields are written,
// each to the row of its own source, in one transaction. The rules for writing (row addressing,
// refused edits, what a failed write leaves) are in store/detail/RowWriter.h.
//
// A failed write leaves the edits pending and the pointer where it was; the caller gets the
// StoreError. The next move, update or requery tries again; cancelUpdate() drops the edits.
class RecordSet {
public:
    RecordSet(std::shared_ptr<detail::StoreFile> connection, std::string source, RecordSetKind kind);
    RecordSet(RecordSet&&) noexcept;
    RecordSet& operator=(RecordSet&&) noexcept;
    ~RecordSet(); // pending edits that were never written are dropped

    RecordSetKind kind() const { return kind_; }
    const std::string& source() const { return source_; }

    // Moving past the last row raises eof(), before the first bof(); there is then no
    // current row until the caller moves back. First and last in an empty set are errors.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Makes the row at 0-based `row` current (pending edits are written first); an error when
    // there is no such row.
    void moveTo(long row);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool hasCurrent() const { return pos_ >= 0 && pos_ < static_cast<long>(rows_.size()); }
    long position() const { return pos_; }

    long recordCount() const { return static_cast<long>(rows_.size()); }

    int fieldCount() const { return static_cast<int>(columns_.size()); }
    // The field's name as the result names it, and qualified by its table where it has one.
    std::string fieldName(int ordinal) const;
    std::string qualifiedFieldName(int ordinal) const;
    bool hasField(std::string_view name) const;

    // Reads a field of the current row by name ("question", "RAV_Exam11.correctanswer1",
    // letter case ignored) or by 0-based position; an error when there is no current row.
    Value field(std::string_view name) const;
    Value field(int ordinal) const;
    // Reads a field of any row (0-based) without moving the pointer, as a grid does; the row as
    // last read or written, without the current row's pending edits.
    Value fieldAt(long row, std::string_view name) const;
    // The same by 0-based position, for a caller that reads many rows: look the name up once
    // with fieldOrdinal (an error when the source has no such field).
    Value fieldAt(long row, int ordinal) const;
    int fieldOrdinal(std::string_view name) const { return checkedColumn(name); }

    // Table kind: choose the index and seek a key with "=". noMatch() tells whether a row
    // became current.
    void setIndex(std::string_view indexName);
    void seek(std::string_view comparison, const Value& key);
    // Dynaset kind: find the first row meeting a criterion of the form "ID =17".
    void findFirst(std::string_view criterion);
    bool noMatch() const { return noMatch_; }

    // Editing (not on a snapshot). setField edits the current row, or the new row after addNew.
    void addNew();
    void setField(std::string_view name, const Value& value);
    void setField(int ordinal, const Value& value);
    // Writes the edited fields of the current row, or inserts the new row.
    void update();
    void cancelUpdate();
    bool hasPendingEdit() const { return writer_.hasEdits(); }
    bool isAdding() const { return writer_.adding(); }

    // The current row's edits as they stand, so that a caller who writes them inside its own
    // transaction can put them back when that transaction does not commit: the write then
    // never reached the file, and the edits must stay pending. Rows being added are not held.
    struct HeldEdits {
        long position = -1;
        std::map<int, Value> pending;
        std::vector<Value> row;
    };
    HeldEdits holdEdits() const;
    void restoreEdits(const HeldEdits& held);

    // Re-runs the record source and makes the first row current (pending edits are written first).
    void requery();

private:
    using Column = detail::ResultColumn;
    using Source = detail::RowSource;
    void load();
    void mapSources(std::vector<Column>& columns);
    // Writes the pending edits or the new row (see RowWriter), and keeps the rows held in step.
    void flush();
    detail::WriteTarget writeTarget() const;
    int columnOf(std::string_view name) const;
    int checkedColumn(std::string_view name) const;
    void requireCurrent(std::string_view what) const;
    void requireWritable(std::string_view what) const;
    void setPosition(long pos);
    void rebuildIndex();
    [[noreturn]] void fail(std::string_view what, const std::string& message) const;

    std::shared_ptr<detail::StoreFile> connection_;
    std::string source_;
    std::string sql_;
    std::string baseTable_; // set when the source names a single table
    RecordSetKind kind_;
    std::vector<Column> columns_;
    std::vector<Source> sources_;
    std::vector<std::vector<Value>> rows_;
    std::vector<std::int64_t> rowids_; // only for a whole-table source
    long pos_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    bool noMatch_ = false;
    detail::RowWriter writer_;
    std::optional<int> indexColumn_;
    std::unordered_map<std::int64_t, long> index_;
};

} // namespace norvane::store
