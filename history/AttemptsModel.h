#pragma once
// The attempts table of the History window, newest first: date (local time), exam, name,
// score, verdict, time used, timing ("×1.5", "untimed", "+10 min"; empty for the edition's own
// time). It holds one page of rows at first and asks for older pages as
// the table scrolls to its end, so ten thousand attempts open as fast as ten.
#include "history/Attempt.h"

#include <QAbstractTableModel>

#include <cstddef>
#include <functional>
#include <vector>

namespace norvane::history {

class AttemptsModel : public QAbstractTableModel {
public:
    // Up to `count` attempts older than attempt `beforeId`, newest first; none when there are
    // no more or they could not be read.
    using FetchOlder = std::function<std::vector<Attempt>(std::int64_t beforeId, int count)>;

    AttemptsModel(QObject* parent, int pageSize, FetchOlder fetchOlder);
    // `newest` is the first page, newest first, of `total` attempts.
    void setAttempts(std::vector<Attempt> newest, std::size_t total);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    int pageSize_;
    FetchOlder fetchOlder_;
    std::vector<Attempt> rows_;
    std::size_t total_ = 0;
};

} // namespace norvane::history
