#pragma once
// The write path of a record set: its pending edits, where each edit is written, and the
// insert and the update that write them, each in one savepoint (`sqlite::Savepoint`).
//
// Row addressing: a field is written to the row of the table (or alias) it comes from, found
// by that table's key (its primary key, or a column with a unique index) as the result holds
// it. A whole table without a key finds its row by row id and by every value read, so a row
// replaced meanwhile is never overwritten. A write must change exactly one row per source, or
// it fails and nothing is written. Edits that could never be written (a computed field, a
// table whose key is not in the result, a table standing twice where the field's side is
// unclear) are refused when they are made (`unwritable`).
//
// A failed write leaves the connection as it was before it, the edits pending and the rows the
// record set holds unchanged; the StoreError goes to the caller, and the next write tries
// again. Only a confirmed write changes the rows held, and then the edits are gone.
#include "store/Value.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace norvane::store::detail {

class StoreFile;

// One column of a result and the source of the FROM clause it is written to.
struct ResultColumn {
    std::string name;
    std::string table;
    std::string origin;
    int source = -1; // which FROM source the value comes from; -1 computed or unclear
};

// One source of the FROM clause and how a row of it is found again.
struct RowSource {
    std::string table;
    std::string key;      // its key column; empty when it has none
    int keyColumn = -1;   // where the result holds the key of this source's row
    bool byRowid = false; // a whole table without a key: found by row id and every value
};

// What the writer writes into: the record set's connection, shape and name.
struct WriteTarget {
    StoreFile& connection;
    const std::string& shownAs;   // the record source, for error texts
    const std::string& baseTable; // the table rows are added to; empty for a statement
    const std::vector<ResultColumn>& columns;
    const std::vector<RowSource>& sources;
};

class RowWriter {
public:
    bool hasEdits() const { return !pending_.empty(); }
    bool adding() const { return adding_; }
    // The pending value of a field, or null when it is not edited.
    const Value* edited(int ordinal) const;

    // A new row: the edits that follow fill it. Drops any edits of the current row.
    void startAdding();
    // Why an edit of the field could never be written to `row` (the current row; null while
    // adding), or empty when it can.
    std::string unwritable(const WriteTarget& target, int ordinal, const std::vector<Value>* row) const;
    void edit(int ordinal, const Value& value) { pending_[ordinal] = value; }
    void cancel();
    // The edits as they stand, and putting them back after a caller's own transaction that
    // wrote them did not commit.
    const std::map<int, Value>& pendingEdits() const { return pending_; }
    void restorePending(const std::map<int, Value>& edits) { pending_ = edits; }

    struct Inserted {
        std::int64_t rowid = 0;
        std::vector<Value> values; // the row as the store holds it, defaults filled in
    };
    // Inserts the new row into the base table.
    Inserted insert(const WriteTarget& target);
    // Writes the edited fields of `row` to the rows of their sources, then puts them into `row`.
    // `rowid` is the row's id when the record set reads a whole table.
    void update(const WriteTarget& target, std::vector<Value>& row, std::optional<std::int64_t> rowid);

private:
    std::map<int, Value> pending_;
    bool adding_ = false;
};

} // namespace norvane::store::detail
