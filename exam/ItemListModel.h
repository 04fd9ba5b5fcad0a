#pragma once
// The entries of the item-review list: the drawn questions that pass the chosen filter, each
// one row of columns (number, state, mark, the question's text, which the list cuts short to
// the room it has, with the whole text as the tip) and named for a screen reader with its
// number, state, mark and whole text. A model, so that a list of ten thousand questions costs
// no more to open than the rows on screen.
#include "exam/ItemStates.h"

#include <QAbstractTableModel>

#include <vector>

namespace norvane::exam {

class ItemListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    enum Column { NumberColumn, StateColumn, MarkColumn, QuestionColumn, ColumnCount };

    void setItems(std::vector<ItemState> items);
    void setFilter(ItemFilter filter);
    const std::vector<ItemState>& items() const { return items_; }
    ItemFilter filter() const { return filter_; }

    // The question number of a row, or 0; the row of a question number, or -1 when filtered out.
    int numberAt(int row) const;
    int rowOf(int number) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void select();

    std::vector<ItemState> items_;
    std::vector<int> shown_; // indexes into items_
    ItemFilter filter_ = ItemFilter::All;
};

} // namespace norvane::exam
