/*
 * Serves the most-missed rows to a Qt view as a flat table. setQuestions replaces every row inside
 * a model reset, and data and headerData map each column to one field of MissedQuestion.
 */
#include "history/MissedModel.h"

namespace norvane::history {

namespace {
// ColumnCount stays last so that it equals the number of columns and bounds the titles array in
// headerData.
enum Column { Exam, Question, TimesWrong, Category, ColumnCount };
}

void MissedModel::setQuestions(std::vector<MissedQuestion> questions)
{
    beginResetModel();
    rows_ = std::move(questions);
    endResetModel();
}

int MissedModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent asks for the children of a cell, and a flat table has none.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MissedModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MissedModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const MissedQuestion& q = rows_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case Exam:
        return q.exam;
    case Question:
        return static_cast<qlonglong>(q.questionId);
    case TimesWrong:
        return q.timesWrong;
    case Category:
        return QString::fromStdString(q.category);
    default:
        return {};
    }
}

QVariant MissedModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    static const char* const titles[] = {"Exam", "Question", "Times wrong", "Category"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section]) : QVariant();
}

} // namespace norvane::history
