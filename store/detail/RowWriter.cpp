/*
 * Keeps the pending edits of one record-set row, keyed by result column ordinal, and writes them
 * either as one INSERT into the base table or as one UPDATE per FROM source, each inside a
 * `sqlite::Savepoint` run through `StoreFile::guarded`. Edits are checked with `unwritable` when
 * they are made, so the write paths take every pending ordinal as having a source. The edits are
 * cleared, and the held row changed, only after the guarded block has returned, so a thrown
 * StoreError leaves both as they were.
 */
#include "store/detail/RowWriter.h"

#include "store/StoreError.h"
#include "store/detail/StoreFile.h"
#include "store/detail/SqlTokens.h"
#include "store/detail/SameName.h"
#include "sqlite/Transaction.h"

namespace norvane::store::detail {

namespace {

// Double-quotes an identifier with inner quotes doubled: my"t becomes "my""t".
std::string quoteName(std::string_view name)
{
    return quoted(name, '"');
}

} // namespace

// The pointer points into `pending_` and stays valid only until the edits are cleared or replaced.
const Value* RowWriter::edited(int ordinal) const
{
    const auto it = pending_.find(ordinal);
    return it == pending_.end() ? nullptr : &it->second;
}

void RowWriter::startAdding()
{
    adding_ = true;
    pending_.clear();
}

void RowWriter::cancel()
{
    pending_.clear();
    adding_ = false;
}

// The checks run from the most general to the most specific: a computed field, then a source that
// cannot be told apart, then (only for an existing row) whether that row can be found again.
std::string RowWriter::unwritable(const WriteTarget& target, int ordinal, const std::vector<Value>* row) const
{
    const ResultColumn& c = target.columns[static_cast<size_t>(ordinal)];
    if (c.table.empty())
        return "the field is computed and cannot be written";
    if (c.source < 0)
        return "the record source reads " + c.table + " in a way that does not tell which of its rows the field belongs to";
    // While adding there is no stored row to find yet, so any field with a known source can be
    // written.
    if (adding_ || !row)
        return {};
    const RowSource& s = target.sources[static_cast<size_t>(c.source)];
    if (s.byRowid)
        return {};
    if (s.keyColumn < 0)
        return "the result holds no key of " + s.table + " to find its row by";
    // A NULL key would match no row in `= ?`, so the update could never change exactly one row.
    if ((*row)[static_cast<size_t>(s.keyColumn)].isNull())
        return "the row of " + s.table + " has no key to find it by";
    return {};
}

// Columns are listed in ascending ordinal order because `pending_` is a map: edits {2:'x', 0:5}
// give (col0, col2) VALUES (?, ?) with params [5, 'x'].
RowWriter::Inserted RowWriter::insert(const WriteTarget& target)
{
    StoreFile& connection = target.connection;
    std::string names, marks;
    std::vector<Value> params;
    for (const auto& [ordinal, value] : pending_) {
        const ResultColumn& c = target.columns[static_cast<size_t>(ordinal)];
        if (!names.empty()) {
            names += ", ";
            marks += ", ";
        }
        names += quoteName(c.origin.empty() ? c.name : c.origin);
        marks += "?";
        params.push_back(value);
    }
    const std::string table = quoteName(target.baseTable);
    // With no edits at all, the row is made of the table's defaults alone.
    const std::string sql = names.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                          : "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
    Inserted inserted;
    connection.refuseIfReadOnly(target.shownAs);
    connection.guarded(target.shownAs, StoreAction::Write, [&] {
        sqlite::Savepoint unit(connection.connection());
        connection.run(sql, params, target.shownAs);
        // Reading the row back by its new rowid shows defaults and any values the engine filled
        // in; the leading rowid column is split off. When no row comes back, `inserted` keeps
        // rowid 0 and no values.
        connection.query("SELECT rowid, * FROM " + table + " WHERE rowid = ?", {Value(connection.lastInsertRowid())},
                         {},
                         [&](std::vector<Value>&& row) {
                             inserted.rowid = row.front().toInt();
                             row.erase(row.begin());
                             inserted.values = std::move(row);
                         },
                         target.shownAs);
        // Commit is reached only when both the insert and its read-back succeeded.
        unit.commit();
    });

    // Only a confirmed insert ends the adding.
    cancel();
    return inserted;
}

void RowWriter::update(const WriteTarget& target, std::vector<Value>& row, std::optional<std::int64_t> rowid)
{
    const std::vector<ResultColumn>& columns = target.columns;
    StoreFile& connection = target.connection;
    // Groups the edited ordinals by source, so each source gets one UPDATE; for example, edits of
    // ordinals 1 and 3 from source 0 and ordinal 2 from source 1 give {0:[1,3], 1:[2]}.
    std::map<int, std::vector<int>> bySource;
    for (const auto& [ordinal, value] : pending_)
        bySource[columns[static_cast<size_t>(ordinal)].source].push_back(ordinal);

    connection.refuseIfReadOnly(target.shownAs);
    connection.guarded(target.shownAs, StoreAction::Write, [&] {
        sqlite::Savepoint unit(connection.connection());
        for (const auto& [index, ordinals] : bySource) {
            const RowSource& source = target.sources[static_cast<size_t>(index)];
            std::string sql = "UPDATE " + quoteName(source.table) + " SET ";
            std::vector<Value> params;
            for (size_t i = 0; i < ordinals.size(); ++i) {
                if (i)
                    sql += ", ";
                sql += quoteName(columns[static_cast<size_t>(ordinals[i])].origin) + " = ?";
                params.push_back(pending_.at(ordinals[i]));
            }
            // Without a key, every value read from this source must still match; `IS` makes NULLs
            // compare equal, so a row replaced under the same rowid changes 0 rows.
            if (source.byRowid) {
                sql += " WHERE rowid = ?";
                params.emplace_back(rowid.value_or(0));
                for (size_t i = 0; i < columns.size(); ++i)
                    if (columns[i].source == index) {
                        sql += " AND " + quoteName(columns[i].origin) + " IS ?";
                        params.push_back(row[i]);
                    }
            } else {
                sql += " WHERE " + quoteName(source.key) + " = ?";
                params.push_back(row[static_cast<size_t>(source.keyColumn)]);
            }
            const int changed = connection.run(sql, params, target.shownAs);
            // Zero rows means the row moved away; more than one means the key is not unique.
            // Throwing inside the savepoint leaves every earlier UPDATE uncommitted.
            if (changed != 1)
                throw StoreError(connection.path(), target.shownAs,
                                 changed == 0 ? "the row of " + source.table
                                         + " is no longer in the store as it was read (another program changed or removed it)"
                                              : "the key of " + source.table + " found " + std::to_string(changed) + " rows",
                                 StoreAction::Write);
        }
        unit.commit();
    });

    // This is reached only after a commit, so a failed write leaves `row` untouched.
    for (const auto& [ordinal, value] : pending_) {
        // The same field may stand twice in a result: keep every copy of it in step.
        const ResultColumn& c = columns[static_cast<size_t>(ordinal)];
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].source == c.source && sameName(columns[i].origin, c.origin))
                row[i] = value;
    }
    pending_.clear();
}

} // namespace norvane::store::detail
