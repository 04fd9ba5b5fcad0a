#pragma once
// The History window's two charts: the score of every attempt per exam with the pass mark as
// a line, and per category the latest attempt beside the average of the earlier ones, weakest
// first, each category labelled with its numbers of questions (latest; earlier together).
#include "history/HistoryFile.h"

class QChart;

namespace norvane::history {

QChart* scoreChart(const std::vector<ScorePoint>& scores, int passMark);
QChart* categoryChart(const std::vector<CategoryTrend>& categories);
// Shortens the category chart's names, never its numbers of questions, so that each label fits
// the room a chart `chartWidth` pixels wide gives its axis; nothing changes when they fit as
// they are. The chart would otherwise cut the labels from their end, a character at a time.
void fitCategoryLabels(QChart& chart, const std::vector<CategoryTrend>& categories, int chartWidth);

} // namespace norvane::history
