/*
 * Gives a cursor over rows that are read in full from the store. A record set is opened on a table
 * name or on a query, holds every row in memory, and moves, seeks and finds among those rows.
 * Writes go through writer_, which collects the pending edits or one new row. flush sends them to
 * the store before any move, seek, find, requery or update, so moving off a row writes it. A table
 * record set keeps each row's rowid so the row can be found again; for a query, mapSources works
 * out which table and key each column writes back to.
 */
#include "store/RecordSet.h"

#include "store/Dialect.h"
#include "store/StoreError.h"
#include "store/detail/SameName.h"
#include "store/detail/StoreFile.h"
#include "store/detail/SelectShape.h"
#include "store/detail/SqlTokens.h"

#include <cctype>
#include <charconv>
#include <map>

namespace norvane::store {

using detail::sameName;

namespace {

// Also drops trailing semicolons, so "T;" names the same table as "T", and " = " compares equal to
// "=".
std::string trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && (std::isspace(static_cast<unsigned char>(s[e - 1])) || s[e - 1] == ';'))
        --e;
    return std::string(s.substr(b, e - b));
}

// A statement rather than a table name: it starts with a word only a query starts with.
bool isStatement(std::string_view source)
{
    // Leading space is skipped, and only the first word decides; an empty source counts as a table
    // name.
    for (const detail::Token& t : detail::tokenize(source)) {
        if (t.isSpace())
            continue;
        return t.isWord("select") || t.isWord("with") || t.isWord("values");
    }
    return false;
}

// The table's key: its one primary-key column, or else a column with a unique index of its
// own; empty when it has none.
std::string tableKey(detail::StoreFile& connection, const std::string& table, std::string_view shownAs)
{
    // A composite primary key gives more than one name and does not count, so the search moves on
    // to unique indexes.
    std::vector<std::string> primary;
    connection.query("SELECT name FROM pragma_table_info(?) WHERE pk > 0", {Value(table)}, {},
                     [&](std::vector<Value>&& row) { primary.push_back(row.front().toText()); }, shownAs);
    if (primary.size() == 1)
        return primary.front();
    std::vector<std::string> unique;
    // Ordering by index name makes the same index win each time when several qualify.
    connection.query("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1 ORDER BY name", {Value(table)}, {},
                     [&](std::vector<Value>&& row) { unique.push_back(row.front().toText()); }, shownAs);
    for (const std::string& index : unique) {
        std::vector<std::string> columns;
        connection.query("SELECT name FROM pragma_index_info(?)", {Value(index)}, {},
                         [&](std::vector<Value>&& row) { columns.push_back(row.front().toText()); }, shownAs);
        // Only an index on exactly one named column qualifies; SQLite gives an index on an
        // expression no column name.
        if (columns.size() == 1 && !columns.front().empty())
            return columns.front();
    }
    return {};
}

int tableColumnCount(detail::StoreFile& connection, const std::string& table, std::string_view shownAs)
{
    int count = 0;
    connection.query("SELECT count(*) FROM pragma_table_info(?)", {Value(table)}, {},
                     [&](std::vector<Value>&& row) { count = static_cast<int>(row.front().toInt()); }, shownAs);
    return count;
}

std::string unbracket(std::string name)
{
    // Removes one pair of brackets or double quotes around the whole name; a name quoted at only
    // one end is kept as it is.
    if (name.size() >= 2 && ((name.front() == '[' && name.back() == ']') || (name.front() == '"' && name.back() == '"')))
        return name.substr(1, name.size() - 2);
    return name;
}

std::string quoteName(std::string_view name)
{
    return detail::quoted(name, '"');
}

} // namespace

RecordSet::RecordSet(std::shared_ptr<detail::StoreFile> connection, std::string source, RecordSetKind kind)
    : connection_(std::move(connection)), source_(std::move(source)), kind_(kind)
{
    // A Table kind must name a table because only a table record set can take an index; a
    // statement is turned into the engine's dialect before it runs.
    if (isStatement(source_)) {
        if (kind_ == RecordSetKind::Table)
            fail("open", "a table record set needs a table name, not a statement");
        sql_ = translateStatement(source_);
    } else {
        // "[T]", " T " and "T;" all open the same table T.
        baseTable_ = unbracket(trim(source_));
        // The row id rides along as a hidden first column: it finds the row again for writes.
        sql_ = "SELECT rowid, * FROM " + quoteName(baseTable_) + " ORDER BY rowid";
    }
    load();
}

RecordSet::RecordSet(RecordSet&&) noexcept = default;
RecordSet& RecordSet::operator=(RecordSet&&) noexcept = default;
RecordSet::~RecordSet() = default;

// The store path is left empty when the record set has no connection, as after it has been moved
// from.
void RecordSet::fail(std::string_view what, const std::string& message) const
{
    throw StoreError(connection_ ? connection_->path() : std::string(), source_,
                     std::string(what) + ": " + message);
}

void RecordSet::load()
{
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows;
    std::vector<std::int64_t> rowids;
    // hidden is true only for a record set opened on a table name, whose first result column is
    // the rowid the constructor added.
    const bool hidden = !baseTable_.empty();
    connection_->query(
        sql_, {},
        [&](const std::vector<detail::StoreFile::ColumnInfo>& info) {
            // Starting at 1 drops the rowid's column info, just as each row drops its first value,
            // so columns and values stay aligned.
            for (size_t i = hidden ? 1 : 0; i < info.size(); ++i)
                columns.push_back({info[i].name, info[i].table, info[i].origin});
        },
        [&](std::vector<Value>&& row) {
            if (hidden) {
                rowids.push_back(row.front().toInt());
                row.erase(row.begin());
            }
            rows.push_back(std::move(row));
        },
        source_);
    if (hidden) {
        // Name the table as the store spells it, for qualified lookups and error texts.
        for (const Column& c : columns)
            if (!c.table.empty()) {
                // The first column with a known table gives the store's spelling, so a table
                // opened as "tblrandom" is afterwards named as the store has it.
                baseTable_ = c.table;
                break;
            }
    }
    // What each column is written back to is worked out once; a requery keeps the same columns.
    if (sources_.empty() || columns.size() != columns_.size())
        mapSources(columns);
    else
        for (size_t i = 0; i < columns.size(); ++i)
            columns[i].source = columns_[i].source;
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    rowids_ = std::move(rowids);
    // Pending work is dropped because the rows it refers to are replaced; requery flushes it
    // first.
    writer_.cancel();
    noMatch_ = false;
    // setPosition clears both flags, so they are set again afterwards: an empty set is at both BOF
    // and EOF, and a non-empty set starts on its first row.
    setPosition(rows_.empty() ? -1 : 0);
    bof_ = eof_ = rows_.empty();
    // An index chosen by setIndex stays in force across a requery and is rebuilt over the new
    // rows.
    if (indexColumn_)
        rebuildIndex();
}

void RecordSet::mapSources(std::vector<Column>& columns)
{
    sources_.clear();
    std::map<std::string, std::string> keys; // by lower-case table name
    // Keys are fetched once per table, matched without regard to case, since a table can appear
    // several times in a FROM list or in other letter cases.
    auto keyOf = [&](const std::string& table) -> const std::string& {
        std::string lower;
        for (char ch : table)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        auto it = keys.find(lower);
        if (it == keys.end())
            it = keys.emplace(lower, tableKey(*connection_, table, source_)).first;
        return it->second;
    };

    // -1 marks a column that is not written back to any source.
    std::vector<int> mapped(columns.size(), -1);
    if (!baseTable_.empty()) {
        sources_.push_back({baseTable_, keyOf(baseTable_)});
        // In a table record set, every column with a known table belongs to the single source 0;
        // an expression column stays -1.
        for (size_t i = 0; i < columns.size(); ++i)
            if (!columns[i].table.empty())
                mapped[i] = 0;
    } else {
        // Which FROM source each result column comes from, alias by alias.
        const detail::SelectShape shape = detail::readSelectShape(sql_);
        // When the statement's shape cannot be read, sources_ stays empty and every column ends as
        // -1.
        if (shape.understood) {
            for (const detail::FromSource& f : shape.sources)
                sources_.push_back({f.table, keyOf(f.table)});
            std::vector<int> expanded;
            // A star stands for every column of its source, in the table's order.
            auto starOf = [&](int k) {
                // A star's width comes from the table itself: for SELECT a.*, b.x where a has
                // three columns, expanded becomes 0, 0, 0, 1.
                const auto count = tableColumnCount(*connection_, sources_[static_cast<size_t>(k)].table, source_);
                expanded.insert(expanded.end(), static_cast<size_t>(count), k);
            };
            for (const detail::SelectItem& item : shape.items) {
                switch (item.kind) {
                case detail::SelectItem::Kind::AllSources:
                    for (size_t k = 0; k < sources_.size(); ++k)
                        starOf(static_cast<int>(k));
                    break;
                case detail::SelectItem::Kind::SourceStar:
                    starOf(item.source);
                    break;
                case detail::SelectItem::Kind::SourceColumn:
                    expanded.push_back(item.source);
                    break;
                case detail::SelectItem::Kind::Other:
                    expanded.push_back(-1);
                    break;
                }
            }
            // The reading is used only when it gives exactly one entry per result column;
            // otherwise every column starts unmapped and is matched by table below.
            if (expanded.size() == columns.size())
                mapped = std::move(expanded);
        }
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].table.empty()) {
                mapped[i] = -1;
                continue;
            }
            if (mapped[i] >= 0 && !sameName(sources_[static_cast<size_t>(mapped[i])].table, columns[i].table))
                mapped[i] = -1; // the reading and the engine disagree: go by the engine's table
            if (mapped[i] >= 0 || !shape.understood)
                continue;
            // An unqualified name: its table's source, when that table stands once.
            int only = -1, count = 0;
            // When a table is listed twice, as in a self-join, count is two and the column stays
            // unmapped, because the engine's table name cannot tell which alias it came through.
            for (size_t k = 0; k < sources_.size(); ++k)
                if (sameName(sources_[k].table, columns[i].table)) {
                    only = static_cast<int>(k);
                    ++count;
                }
            if (count == 1)
                mapped[i] = only;
        }
    }
    for (size_t i = 0; i < columns.size(); ++i)
        columns[i].source = mapped[i];
    // Each source's key column is the result column from that source whose origin is the key; when
    // the key is not selected, no column is assigned.
    for (size_t k = 0; k < sources_.size(); ++k) {
        Source& source = sources_[k];
        if (source.key.empty()) {
            // A table without a key can still be written through its rowid, but only in a table
            // record set, the one kind that reads rowids.
            source.byRowid = !baseTable_.empty();
            continue;
        }
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].source == static_cast<int>(k) && sameName(columns[i].origin, source.key)) {
                source.keyColumn = static_cast<int>(i);
                break;
            }
    }
}

// Every successful move clears both flags; moves that end off the rows set the flags again
// afterwards.
void RecordSet::setPosition(long pos)
{
    pos_ = pos;
    bof_ = false;
    eof_ = false;
}

void RecordSet::requireCurrent(std::string_view what) const
{
    if (!hasCurrent())
        fail(what, "there is no current record");
}

void RecordSet::requireWritable(std::string_view what) const
{
    if (kind_ == RecordSetKind::Snapshot)
        fail(what, "the record set is read-only");
}

void RecordSet::moveFirst()
{
    // Flushing first means that leaving a row writes its pending edits.
    flush();
    if (rows_.empty())
        fail("move first", "there is no current record");
    setPosition(0);
}

void RecordSet::moveLast()
{
    flush();
    if (rows_.empty())
        fail("move last", "there is no current record");
    setPosition(static_cast<long>(rows_.size()) - 1);
}

void RecordSet::moveNext()
{
    // The check comes before flush, so a refused move leaves the pending edits pending.
    if (eof_)
        fail("move next", "there is no current record");
    flush();
    const long next = pos_ + 1;
    if (next >= static_cast<long>(rows_.size())) {
        // Past the last row, pos_ is the row count, one beyond the end; bof_ is also set only when
        // there are no rows.
        pos_ = static_cast<long>(rows_.size());
        eof_ = true;
        bof_ = rows_.empty();
    } else {
        setPosition(next);
    }
}

void RecordSet::movePrevious()
{
    if (bof_)
        fail("move previous", "there is no current record");
    flush();
    const long prev = pos_ - 1;
    if (prev < 0) {
        // Before the first row pos_ is -1, the mirror of the EOF position.
        pos_ = -1;
        bof_ = true;
        eof_ = rows_.empty();
    } else {
        setPosition(prev);
    }
}

std::string RecordSet::fieldName(int ordinal) const
{
    if (ordinal < 0 || ordinal >= fieldCount())
        fail("field", "no field at position " + std::to_string(ordinal));
    return columns_[static_cast<size_t>(ordinal)].name;
}

std::string RecordSet::qualifiedFieldName(int ordinal) const
{
    const Column& c = columns_.at(static_cast<size_t>(ordinal));
    if (c.table.empty())
        return c.name;
    // origin is the column's name in its table, so "x AS y" taken from T reads as "T.x".
    return c.table + "." + (c.origin.empty() ? c.name : c.origin);
}

int RecordSet::columnOf(std::string_view name) const
{
    // Only the first dot splits the name, and either part may be bracketed, as in [T].[a]; the
    // field part matches either the origin name or the shown name.
    const size_t dot = name.find('.');
    if (dot != std::string_view::npos) {
        const std::string table = unbracket(std::string(name.substr(0, dot)));
        const std::string field = unbracket(std::string(name.substr(dot + 1)));
        for (size_t i = 0; i < columns_.size(); ++i)
            if (sameName(columns_[i].table, table)
                && (sameName(columns_[i].origin, field) || sameName(columns_[i].name, field)))
                return static_cast<int>(i);
        return -1;
    }
    const std::string bare = unbracket(std::string(name));
    // Shown names are searched before origin names, so an alias that equals another column's real
    // name finds the alias.
    for (size_t i = 0; i < columns_.size(); ++i)
        if (sameName(columns_[i].name, bare))
            return static_cast<int>(i);
    for (size_t i = 0; i < columns_.size(); ++i)
        if (sameName(columns_[i].origin, bare))
            return static_cast<int>(i);
    return -1;
}

int RecordSet::checkedColumn(std::string_view name) const
{
    const int c = columnOf(name);
    if (c < 0)
        fail("field " + std::string(name), "no such field in the record source");
    return c;
}

bool RecordSet::hasField(std::string_view name) const
{
    return columnOf(name) >= 0;
}

Value RecordSet::field(std::string_view name) const
{
    return field(checkedColumn(name));
}

Value RecordSet::field(int ordinal) const
{
    if (ordinal < 0 || ordinal >= fieldCount())
        fail("field", "no field at position " + std::to_string(ordinal));
    // A field that has been written but not yet flushed reads back as written; while adding, a
    // field not yet set reads as Null.
    const Value* edited = writer_.edited(ordinal);
    if (writer_.adding())
        return edited ? *edited : Value();
    requireCurrent("read field " + columns_[static_cast<size_t>(ordinal)].name);
    if (edited)
        return *edited;
    return rows_[static_cast<size_t>(pos_)][static_cast<size_t>(ordinal)];
}

Value RecordSet::fieldAt(long row, std::string_view name) const
{
    return fieldAt(row, checkedColumn(name));
}

Value RecordSet::fieldAt(long row, int ordinal) const
{
    if (ordinal < 0 || ordinal >= fieldCount())
        fail("read field", "no field at position " + std::to_string(ordinal));
    if (row < 0 || row >= recordCount())
        fail("read field " + columns_[static_cast<size_t>(ordinal)].name, "no record at position " + std::to_string(row));
    // Reads any row by position without moving, and ignores pending edits.
    return rows_[static_cast<size_t>(row)][static_cast<size_t>(ordinal)];
}

void RecordSet::setIndex(std::string_view indexName)
{
    if (kind_ != RecordSetKind::Table)
        fail("index", "only a table record set has an index");
    // Index names are per store, so each table's index carries the table's name before its own.
    const std::string wanted = baseTable_ + "_" + std::string(indexName);
    std::string found;
    // Both the table name and the index name are matched without regard to case.
    connection_->query(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND lower(tbl_name) = lower(?) AND lower(name) = lower(?)",
        {Value(baseTable_), Value(wanted)}, {},
        [&](std::vector<Value>&& row) { found = row.front().toText(); }, source_);
    if (found.empty())
        fail("index " + std::string(indexName), "no such index on " + baseTable_);
    std::string column;
    connection_->query("SELECT name FROM pragma_index_info(?)", {Value(found)}, {},
                       [&](std::vector<Value>&& row) {
                           // Only the first column of a multi-column index is used as the key.
                           if (column.empty())
                               column = row.front().toText();
                       },
                       source_);
    const int c = columnOf(column);
    if (c < 0)
        fail("index " + std::string(indexName), "the indexed field is not in the record set");
    indexColumn_ = c;
    rebuildIndex();
}

void RecordSet::rebuildIndex()
{
    index_.clear();
    // Each row's indexed value is read as a whole number, so seek compares the key's toInt with
    // these values.
    for (size_t i = 0; i < rows_.size(); ++i)
        index_.emplace(rows_[i][static_cast<size_t>(*indexColumn_)].toInt(), static_cast<long>(i));
}

void RecordSet::seek(std::string_view comparison, const Value& key)
{
    if (!indexColumn_)
        fail("seek", "no index is in force");
    if (trim(comparison) != "=")
        fail("seek", "only the comparison \"=\" is supported");
    flush();
    auto it = index_.find(key.toInt());
    noMatch_ = it == index_.end();
    if (noMatch_) {
        // On no match, there is no current row, yet neither BOF nor EOF is reported; findFirst, by
        // contrast, stays where it was.
        pos_ = -1;
        bof_ = eof_ = false;
    } else {
        setPosition(it->second);
    }
}

void RecordSet::findFirst(std::string_view criterion)
{
    // The criterion form the program uses: a field name, "=", and a whole number.
    const size_t eq = criterion.find('=');
    if (eq == std::string_view::npos)
        fail("find \"" + std::string(criterion) + "\"", "unsupported criterion");
    const std::string name = trim(criterion.substr(0, eq));
    const std::string number = trim(criterion.substr(eq + 1));
    std::int64_t wanted = 0;
    // from_chars takes no plus sign, so "ID = 42;" is read as ID and 42, but "ID = +42" is
    // refused.
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), wanted);
    if (ec != std::errc() || end != number.data() + number.size() || number.empty())
        fail("find \"" + std::string(criterion) + "\"", "unsupported criterion");
    const int c = checkedColumn(name);
    flush();
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Value& v = rows_[i][static_cast<size_t>(c)];
        // A Null field never matches, not even when the wanted number is 0.
        if (!v.isNull() && v.toInt() == wanted) {
            noMatch_ = false;
            setPosition(static_cast<long>(i));
            return;
        }
    }
    noMatch_ = true; // the current row stays where it was
}

void RecordSet::addNew()
{
    requireWritable("add");
    if (baseTable_.empty())
        fail("add", "rows can only be added to a table");
    flush();
    // The flush writes any earlier edits or new row before a new row is started.
    writer_.startAdding();
}

void RecordSet::setField(std::string_view name, const Value& value)
{
    setField(checkedColumn(name), value);
}

void RecordSet::setField(int ordinal, const Value& value)
{
    requireWritable("write field");
    if (ordinal < 0 || ordinal >= fieldCount())
        fail("write field", "no field at position " + std::to_string(ordinal));
    const std::string what = "write field " + columns_[static_cast<size_t>(ordinal)].name;
    // While adding there is no current row to require; otherwise the edit applies to the current
    // row.
    if (!writer_.adding())
        requireCurrent(what);
    const std::vector<Value>* row = writer_.adding() ? nullptr : &rows_[static_cast<size_t>(pos_)];
    // The writer is asked whether this column of this row can be written back to its source; a
    // non-empty reason refuses the edit before the value is held.
    if (const std::string why = writer_.unwritable(writeTarget(), ordinal, row); !why.empty())
        fail(what, why);
    writer_.edit(ordinal, value);
}

void RecordSet::moveTo(long row)
{
    flush();
    if (row < 0 || row >= static_cast<long>(rows_.size()))
        fail("move to row " + std::to_string(row + 1), "there is no such record");
    setPosition(row);
}

RecordSet::HeldEdits RecordSet::holdEdits() const
{
    HeldEdits held;
    // The empty HeldEdits is returned while adding or when there is no current row.
    if (!hasCurrent() || writer_.adding())
        return held;
    held.position = pos_;
    held.pending = writer_.pendingEdits();
    held.row = rows_[static_cast<size_t>(pos_)];
    return held;
}

void RecordSet::restoreEdits(const HeldEdits& held)
{
    if (held.position < 0 || held.position >= static_cast<long>(rows_.size()))
        return;
    // The row as it was read, so a row found by its values is found again.
    rows_[static_cast<size_t>(held.position)] = held.row;
    // Pending edits come back only if the held row is current again; the row's values are restored
    // either way.
    if (held.position == pos_)
        writer_.restorePending(held.pending);
}

void RecordSet::cancelUpdate()
{
    writer_.cancel();
}

void RecordSet::update()
{
    requireWritable("update");
    // update adds nothing beyond the flush: with nothing pending, it does nothing.
    flush();
}

void RecordSet::requery()
{
    flush();
    load();
}

detail::WriteTarget RecordSet::writeTarget() const
{
    return {*connection_, source_, baseTable_, columns_, sources_};
}

void RecordSet::flush()
{
    if (writer_.adding()) {
        // The insert's returned values, as the store holds them, become the new last row and enter
        // the index.
        detail::RowWriter::Inserted inserted = writer_.insert(writeTarget());
        // Only a confirmed insert changes what the record set holds.
        rowids_.push_back(inserted.rowid);
        rows_.push_back(std::move(inserted.values));
        if (indexColumn_)
            index_.emplace(rows_.back()[static_cast<size_t>(*indexColumn_)].toInt(), static_cast<long>(rows_.size() - 1));
        if (bof_ && eof_) // the set was empty: the new row becomes current
            setPosition(0);
        return;
    }
    if (!writer_.hasEdits())
        return;
    // Edits left without a current row to write to are dropped instead of written.
    if (!hasCurrent()) {
        writer_.cancel();
        return;
    }
    const size_t at = static_cast<size_t>(pos_);
    // A rowid goes along only when rows were read with one, that is, in a table record set; a
    // query's row is passed without one.
    writer_.update(writeTarget(), rows_[at], rowids_.empty() ? std::nullopt : std::optional(rowids_[at]));
}

} // namespace norvane::store
