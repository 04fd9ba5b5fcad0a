/*
 * Holds the full list of item states plus a vector of indexes into it, one for each row that
 * passes the current filter. setItems and setFilter both rebuild that index list inside a model
 * reset, so attached views drop their rows and read them again. Every row lookup goes through
 * shown_, so a row is a position among the filtered items, not a question number.
 */
#include "exam/ItemListModel.h"

namespace norvane::exam {

void ItemListModel::setItems(std::vector<ItemState> items)
{
    // The reset wraps the whole change, so a view never asks for a row while shown_ is being
    // rebuilt.
    beginResetModel();
    items_ = std::move(items);
    select();
    endResetModel();
}

void ItemListModel::setFilter(ItemFilter filter)
{
    beginResetModel();
    filter_ = filter;
    select();
    endResetModel();
}

void ItemListModel::select()
{
    shown_.clear();
    // Indexes keep the items' order. With filter Marked and five items of which the 2nd and 4th
    // are marked, shown_ becomes {1, 3}.
    for (size_t i = 0; i < items_.size(); ++i)
        if (passes(items_[i], filter_))
            shown_.push_back(static_cast<int>(i));
}

int ItemListModel::numberAt(int row) const
{
    if (row < 0 || row >= static_cast<int>(shown_.size()))
        return 0;
    return items_[static_cast<size_t>(shown_[static_cast<size_t>(row)])].number;
}

int ItemListModel::rowOf(int number) const
{
    // This is a linear scan of the shown rows; it returns -1 when the number is filtered out or
    // absent.
    for (size_t row = 0; row < shown_.size(); ++row)
        if (items_[static_cast<size_t>(shown_[row])].number == number)
            return static_cast<int>(row);
    return -1;
}

int ItemListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int ItemListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ItemListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NumberColumn:
        return QStringLiteral("No.");
    case StateColumn:
        return QStringLiteral("State");
    case MarkColumn:
        return QStringLiteral("Mark");
    case QuestionColumn:
        return QStringLiteral("Question");
    default:
        return {};
    }
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(shown_.size()))
        return {};
    const ItemState& item = items_[static_cast<size_t>(shown_[static_cast<size_t>(index.row())])];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NumberColumn:
            return item.number;
        case StateColumn:
            return item.answered ? QStringLiteral("Answered") : QStringLiteral("Unanswered");
        case MarkColumn:
            return item.marked ? QStringLiteral("Marked") : QString();
        default:
            // The question column falls back to the opening words when the whole text is empty;
            // the tip uses the same fallback.
            return item.text.isEmpty() ? item.opening : item.text;
        }
    case Qt::TextAlignmentRole:
        return index.column() == NumberColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::AccessibleTextRole:
        return accessibleEntry(item);
    case Qt::ToolTipRole:
        return item.text.isEmpty() ? item.opening : item.text;
    // UserRole carries the question number, so a caller can turn a selected row back into a
    // question without going through shown_.
    case Qt::UserRole:
        return item.number;
    default:
        return {};
    }
}

} // namespace norvane::exam
