#pragma once
// The "Most missed" table of the History window: exam, question, times answered wrongly, and
// category, most missed first. A model over the rows the window holds, so a history whose
// every question was missed three times shows as fast as one with none.
#include "history/HistoryFile.h"

#include <QAbstractTableModel>

#include <vector>

namespace norvane::history {

class MissedModel : public QAbstractTableModel {
public:
    explicit MissedModel(QObject* parent) : QAbstractTableModel(parent) {}
    void setQuestions(std::vector<MissedQuestion> questions);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<MissedQuestion> rows_;
};

} // namespace norvane::history
