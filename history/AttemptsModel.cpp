/*
 * Shows the history's attempts as an eight-column table, newest first, and loads them in pages.
 * setAttempts stores the first page and the total. Whenever the view asks for more, fetchMore
 * passes the id of the last row held to fetchOlder_, asks for up to pageSize_ older attempts and
 * appends them. total_ bounds the fetching, and an empty page lowers it to the number of rows
 * held, so the view stops asking.
 */
#include "history/AttemptsModel.h"

#include "history/HistoryText.h"
#include "study/timing/AttemptTimingText.h"

#include <algorithm>
#include <iterator>

namespace norvane::history {

namespace {
// The order of these columns matches the order of the titles in headerData; ColumnCount ends the
// list and gives the number of columns.
enum Column { Date, Exam, Name, Score, Verdict, TimeUsed, Kind, Timing, ColumnCount };
}

AttemptsModel::AttemptsModel(QObject* parent, int pageSize, FetchOlder fetchOlder)
    : QAbstractTableModel(parent), pageSize_(pageSize), fetchOlder_(std::move(fetchOlder))
{
}

void AttemptsModel::setAttempts(std::vector<Attempt> newest, std::size_t total)
{
    beginResetModel();
    rows_ = std::move(newest);
    // The total is never below the number of rows given: a total of 0 with 50 rows becomes 50, and
    // canFetchMore then stays false.
    total_ = std::max(total, rows_.size());
    endResetModel();
}

int AttemptsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int AttemptsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

bool AttemptsModel::canFetchMore(const QModelIndex& parent) const
{
    // Older attempts are fetched only when at least one row is held (its id is where the fetch
    // starts), fewer than total_ rows are held, and a fetch function was given.
    return !parent.isValid() && !rows_.empty() && rows_.size() < total_ && fetchOlder_;
}

void AttemptsModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // Example: with 50 of 120 rows held and a page size of 50, this asks for 50 attempts older
    // than the 50th row's id and adds them as rows 50 to 99.
    std::vector<Attempt> older = fetchOlder_(rows_.back().id, pageSize_);
    if (older.empty()) {
        total_ = rows_.size(); // nothing more to be had: the table ends here
        return;
    }
    const int first = static_cast<int>(rows_.size());
    // Rows are inserted only at the end, so the rows already shown keep their indexes.
    beginInsertRows({}, first, first + static_cast<int>(older.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(older.begin()), std::make_move_iterator(older.end()));
    endInsertRows();
}

QVariant AttemptsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The name column gives up room first in a narrow window: its whole name shows as a tip.
    if (role == Qt::ToolTipRole && index.column() == Name)
        return QString::fromStdString(rows_[static_cast<std::size_t>(index.row())].candidate);
    // Only the tooltip, the alignment and the display text are given; every other role returns an
    // empty value.
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == Name || index.column() == Date || index.column() == Kind ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                                : int(Qt::AlignRight | Qt::AlignVCenter);
    const Attempt& a = rows_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case Date:
        return QString::fromStdString(localText(a.takenUtc));
    case Exam:
        return a.exam;
    case Name:
        return QString::fromStdString(a.candidate);
    case Score:
        return a.score;
    case Verdict:
        return QString::fromStdString(verdictText(a.passed));
    case TimeUsed:
        return QString::fromStdString(timeUsedText(a.secondsUsed));
    case Kind:
        // Any kind other than practice shows as an exam.
        return a.kind == kPracticeKind ? QStringLiteral("Practice") : QStringLiteral("Exam");
    case Timing:
        // An attempt without timing, kept before the history recorded timing, leaves this cell
        // empty.
        return a.timing ? QString::fromStdString(study::timing::attemptTimingText(*a.timing)) : QString();
    default:
        return {};
    }
}

QVariant AttemptsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    static const char* const titles[] = {"Date", "Exam", "Name", "Score", "Verdict", "Time used", "Kind", "Timing"};
    // A section outside the columns gets no title.
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section]) : QVariant();
}

} // namespace norvane::history
