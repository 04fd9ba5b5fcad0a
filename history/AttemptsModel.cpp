#include "history/AttemptsModel.h"

#include "history/HistoryText.h"

namespace norvane::history {

namespace {
enum Column { Date, Exam, Name, Score, Verdict, TimeUsed, ColumnCount };
}

void AttemptsModel::setAttempts(const std::vector<Attempt>& attempts)
{
    beginResetModel();
    attempts_ = &attempts;
    endResetModel();
}

int AttemptsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !attempts_ ? 0 : static_cast<int>(attempts_->size());
}

int AttemptsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AttemptsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == Name || index.column() == Date ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                                : int(Qt::AlignRight | Qt::AlignVCenter);
    const Attempt& a = atRow(index.row());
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
    static const char* const titles[] = {"Date", "Exam", "Name", "Score", "Verdict", "Time used"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section]) : QVariant();
}

} // namespace norvane::history
