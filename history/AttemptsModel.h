#pragma once
// The attempts table of the History window, newest first: date (local time), exam, name,
// score, verdict, time used. A model rather than a filled table, so ten thousand attempts open
// as fast as ten.
#include "history/Attempt.h"

#include <QAbstractTableModel>

#include <vector>

namespace norvane::history {

class AttemptsModel : public QAbstractTableModel {
public:
    explicit AttemptsModel(QObject* parent) : QAbstractTableModel(parent) {}
    // `attempts` oldest first, held by the window for as long as the model shows them.
    void setAttempts(const std::vector<Attempt>& attempts);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const Attempt& atRow(int row) const { return (*attempts_)[attempts_->size() - 1 - static_cast<std::size_t>(row)]; }
    const std::vector<Attempt>* attempts_ = nullptr;
};

} // namespace norvane::history
