#include "store/RecordSet.h"

#include "store/Dialect.h"
#include "store/StoreError.h"
#include "store/detail/Connection.h"

#include <cctype>
#include <charconv>

namespace norvane::store {

using detail::sameName;

namespace {

std::string trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && (std::isspace(static_cast<unsigned char>(s[e - 1])) || s[e - 1] == ';'))
        --e;
    return std::string(s.substr(b, e - b));
}

bool isSelect(std::string_view source)
{
    const std::string t = trim(source);
    return t.size() >= 6 && sameName(std::string_view(t).substr(0, 6), "select");
}

std::string unbracket(std::string name)
{
    if (name.size() >= 2 && ((name.front() == '[' && name.back() == ']') || (name.front() == '"' && name.back() == '"')))
        return name.substr(1, name.size() - 2);
    return name;
}

std::string quoteName(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

} // namespace

RecordSet::RecordSet(std::shared_ptr<detail::Connection> connection, std::string source, RecordSetKind kind)
    : connection_(std::move(connection)), source_(std::move(source)), kind_(kind)
{
    if (isSelect(source_)) {
        if (kind_ == RecordSetKind::Table)
            fail("open", "a table record set needs a table name, not a statement");
        sql_ = translateStatement(source_);
    } else {
        baseTable_ = unbracket(trim(source_));
        // The row id rides along as a hidden first column: it finds the row again for writes.
        sql_ = "SELECT rowid, * FROM " + quoteName(baseTable_) + " ORDER BY rowid";
    }
    load();
}

RecordSet::RecordSet(RecordSet&&) noexcept = default;
RecordSet& RecordSet::operator=(RecordSet&&) noexcept = default;
RecordSet::~RecordSet() = default;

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
    const bool hidden = !baseTable_.empty();
    connection_->query(
        sql_, {},
        [&](const std::vector<detail::Connection::ColumnInfo>& info) {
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
                baseTable_ = c.table;
                break;
            }
    }
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    rowids_ = std::move(rowids);
    pending_.clear();
    adding_ = false;
    noMatch_ = false;
    setPosition(rows_.empty() ? -1 : 0);
    bof_ = eof_ = rows_.empty();
    if (indexColumn_)
        rebuildIndex();
}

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
    if (eof_)
        fail("move next", "there is no current record");
    flush();
    const long next = pos_ + 1;
    if (next >= static_cast<long>(rows_.size())) {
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
    return c.table + "." + (c.origin.empty() ? c.name : c.origin);
}

int RecordSet::columnOf(std::string_view name) const
{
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
    if (adding_) {
        auto it = pending_.find(ordinal);
        return it == pending_.end() ? Value() : it->second;
    }
    requireCurrent("read field " + columns_[static_cast<size_t>(ordinal)].name);
    if (auto it = pending_.find(ordinal); it != pending_.end())
        return it->second;
    return rows_[static_cast<size_t>(pos_)][static_cast<size_t>(ordinal)];
}

void RecordSet::setIndex(std::string_view indexName)
{
    if (kind_ != RecordSetKind::Table)
        fail("index", "only a table record set has an index");
    // Index names are per store, so each table's index carries the table's name before its own.
    const std::string wanted = baseTable_ + "_" + std::string(indexName);
    std::string found;
    connection_->query(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND lower(tbl_name) = lower(?) AND lower(name) = lower(?)",
        {Value(baseTable_), Value(wanted)}, {},
        [&](std::vector<Value>&& row) { found = row.front().toText(); }, source_);
    if (found.empty())
        fail("index " + std::string(indexName), "no such index on " + baseTable_);
    std::string column;
    connection_->query("SELECT name FROM pragma_index_info(?)", {Value(found)}, {},
                       [&](std::vector<Value>&& row) {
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
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), wanted);
    if (ec != std::errc() || end != number.data() + number.size() || number.empty())
        fail("find \"" + std::string(criterion) + "\"", "unsupported criterion");
    const int c = checkedColumn(name);
    flush();
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Value& v = rows_[i][static_cast<size_t>(c)];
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
    adding_ = true;
    pending_.clear();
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
    if (!adding_)
        requireCurrent("write field " + columns_[static_cast<size_t>(ordinal)].name);
    pending_[ordinal] = value;
}

void RecordSet::cancelUpdate()
{
    pending_.clear();
    adding_ = false;
}

void RecordSet::update()
{
    requireWritable("update");
    flush();
}

void RecordSet::requery()
{
    flush();
    load();
}

void RecordSet::flush()
{
    if (adding_) {
        adding_ = false;
        auto values = std::move(pending_);
        pending_.clear();
        std::string names, marks;
        std::vector<Value> params;
        for (const auto& [ordinal, value] : values) {
            const Column& c = columns_[static_cast<size_t>(ordinal)];
            if (!names.empty()) {
                names += ", ";
                marks += ", ";
            }
            names += quoteName(c.origin.empty() ? c.name : c.origin);
            marks += "?";
            params.push_back(value);
        }
        const std::string sql = names.empty()
            ? "INSERT INTO " + quoteName(baseTable_) + " DEFAULT VALUES"
            : "INSERT INTO " + quoteName(baseTable_) + " (" + names + ") VALUES (" + marks + ")";
        connection_->run(sql, params, source_);
        const std::int64_t rowid = connection_->lastInsertRowid();
        connection_->query("SELECT rowid, * FROM " + quoteName(baseTable_) + " WHERE rowid = ?", {Value(rowid)}, {},
                           [&](std::vector<Value>&& row) {
                               rowids_.push_back(row.front().toInt());
                               row.erase(row.begin());
                               rows_.push_back(std::move(row));
                           },
                           source_);
        if (indexColumn_)
            index_.emplace(rows_.back()[static_cast<size_t>(*indexColumn_)].toInt(), static_cast<long>(rows_.size() - 1));
        if (bof_ && eof_) // the set was empty: the new row becomes current
            setPosition(0);
        return;
    }
    if (pending_.empty())
        return;
    if (!hasCurrent()) {
        pending_.clear();
        return;
    }

    // Group the edits by the table each field comes from; each table's row is found by its ID
    // in this result (or by the row id for a single-table source).
    std::map<std::string, std::vector<int>> byTable;
    for (const auto& [ordinal, value] : pending_) {
        const Column& c = columns_[static_cast<size_t>(ordinal)];
        if (c.table.empty())
            fail("write field " + c.name, "the field is computed and cannot be written");
        byTable[c.table].push_back(ordinal);
    }
    struct Write {
        std::string sql;
        std::vector<Value> params;
    };
    std::vector<Write> writes;
    const auto& row = rows_[static_cast<size_t>(pos_)];
    for (const auto& [table, ordinals] : byTable) {
        Write w;
        w.sql = "UPDATE " + quoteName(table) + " SET ";
        for (size_t i = 0; i < ordinals.size(); ++i) {
            const Column& c = columns_[static_cast<size_t>(ordinals[i])];
            if (i)
                w.sql += ", ";
            w.sql += quoteName(c.origin) + " = ?";
            w.params.push_back(pending_.at(ordinals[i]));
        }
        if (!baseTable_.empty() && sameName(table, baseTable_)) {
            w.sql += " WHERE rowid = ?";
            w.params.emplace_back(rowids_[static_cast<size_t>(pos_)]);
        } else {
            int key = -1;
            for (size_t i = 0; i < columns_.size(); ++i)
                if (sameName(columns_[i].table, table) && sameName(columns_[i].origin, "ID")) {
                    key = static_cast<int>(i);
                    break;
                }
            if (key < 0)
                fail("write to " + table, "the result holds no ID of that table to find its row by");
            w.sql += " WHERE " + quoteName(columns_[static_cast<size_t>(key)].origin) + " = ?";
            w.params.push_back(row[static_cast<size_t>(key)]);
        }
        writes.push_back(std::move(w));
    }

    // A savepoint makes the writes one unit, inside a caller's transaction or on their own.
    connection_->run("SAVEPOINT row_edit", {}, source_);
    try {
        for (const Write& w : writes)
            connection_->run(w.sql, w.params, source_);
        connection_->run("RELEASE row_edit", {}, source_);
    } catch (...) {
        try {
            connection_->run("ROLLBACK TO row_edit", {}, source_);
            connection_->run("RELEASE row_edit", {}, source_);
        } catch (...) {
        }
        // The edits stay pending: the candidate was told, the row still shows them, and the
        // next move or update writes them once the store takes writes again.
        throw;
    }
    auto& target = rows_[static_cast<size_t>(pos_)];
    for (const auto& [ordinal, value] : pending_) {
        // The same field may stand twice in a join (tblRandom.ID, rav_exam1.ID): keep both in step.
        const Column& c = columns_[static_cast<size_t>(ordinal)];
        for (size_t i = 0; i < columns_.size(); ++i)
            if (sameName(columns_[i].table, c.table) && sameName(columns_[i].origin, c.origin))
                target[i] = value;
    }
    pending_.clear();
}

} // namespace norvane::store
