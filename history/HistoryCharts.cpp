#include "history/HistoryCharts.h"

#include <QBarCategoryAxis>
#include <QHorizontalBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QScatterSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <map>

namespace norvane::history {

namespace {
// More points than a chart has pixels across only cost painting: a longer run is drawn as the
// means of equal runs of attempts.
constexpr int kMaxPoints = 200;

QList<QPointF> thinned(const QList<QPointF>& points, int& perPoint)
{
    perPoint = (static_cast<int>(points.size()) + kMaxPoints - 1) / kMaxPoints;
    if (perPoint <= 1) {
        perPoint = 1;
        return points;
    }
    QList<QPointF> means;
    for (qsizetype from = 0; from < points.size(); from += perPoint) {
        const qsizetype to = std::min(points.size(), from + perPoint);
        QPointF sum;
        for (qsizetype i = from; i < to; ++i)
            sum += points[i];
        means.append(sum / static_cast<double>(to - from));
    }
    return means;
}

// " (12 | 48 q)": the latest attempt's questions, then the earlier ones together.
QString questionCounts(const CategoryTrend& c)
{
    return c.hasEarlier ? QStringLiteral(" (%1 | %2 q)").arg(c.latestQuestions).arg(c.earlierQuestions)
                        : QStringLiteral(" (%1 q)").arg(c.latestQuestions);
}

// "Security (12 | 48 q)", one a category, in the axis's order: it lists its first category at
// the bottom, so the weakest goes in last to stand at the top. With `metrics`, each label is
// made to fit `labelWidth` pixels by shortening the name, never the counts.
QStringList categoryLabels(const std::vector<CategoryTrend>& categories, const QFontMetrics* metrics, int labelWidth)
{
    QStringList labels;
    for (auto c = categories.rbegin(); c != categories.rend(); ++c) {
        QString name = QString::fromStdString(c->description);
        const QString counts = questionCounts(*c);
        if (metrics) {
            const int room = std::max(labelWidth - metrics->horizontalAdvance(counts),
                                      metrics->horizontalAdvance(QChar(0x2026)));
            name = metrics->elidedText(name, Qt::ElideRight, room);
        }
        labels << name + counts;
    }
    return labels;
}

// A chart without a title of its own (the window names it above) and with narrow margins: the
// room goes to the plot and the axis labels, which are elided when a row has too little.
QChart* plainChart()
{
    auto* chart = new QChart;
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

QValueAxis* axis(const QString& title, double low, double high)
{
    auto* a = new QValueAxis;
    a->setTitleText(title);
    a->setRange(low, high);
    a->setLabelFormat(QStringLiteral("%d"));
    // Short figures always fit: measuring each one for eliding would only cost time.
    a->setTruncateLabels(false);
    return a;
}
} // namespace

QChart* scoreChart(const std::vector<ScorePoint>& scores, int passMark)
{
    QChart* chart = plainChart();
    std::map<int, QList<QPointF>> byExam;
    // Practice sets are no exams: their scores are dots of their own, beside the exams' lines
    // and clear of the pass mark's.
    QList<QPointF> practice;
    for (const ScorePoint& a : scores) {
        if (a.practice) {
            practice.append(QPointF(practice.size() + 1, a.score));
            continue;
        }
        QList<QPointF>& points = byExam[a.exam];
        points.append(QPointF(points.size() + 1, a.score));
    }
    int longest = 1;
    for (auto& [exam, points] : byExam) {
        auto* series = new QLineSeries;
        int perPoint = 1;
        series->replace(thinned(points, perPoint));
        series->setName(perPoint == 1 ? QStringLiteral("Exam %1").arg(exam)
                                      : QStringLiteral("Exam %1 (mean of %2 attempts a point)").arg(exam).arg(perPoint));
        series->setPointsVisible(points.size() <= 30);
        chart->addSeries(series);
        longest = std::max(longest, static_cast<int>(points.size()));
    }
    if (!practice.isEmpty()) {
        auto* dots = new QScatterSeries;
        int perPoint = 1;
        dots->replace(thinned(practice, perPoint));
        dots->setName(QStringLiteral("Practice"));
        dots->setMarkerSize(7);
        chart->addSeries(dots);
        longest = std::max(longest, static_cast<int>(practice.size()));
    }
    if (!byExam.empty()) {
        auto* pass = new QLineSeries;
        const double mark = passMark;
        pass->setName(QStringLiteral("Pass mark %1").arg(passMark));
        pass->append(1, mark);
        pass->append(std::max(longest, 2), mark);
        pass->setPen(QPen(QColor(192, 0, 0), 2, Qt::DashLine));
        chart->addSeries(pass);
    }
    QValueAxis* x = axis(QStringLiteral("Attempt"), 1, std::max(longest, 2));
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(1);
    // About five labels: each one is a text document the chart lays out again at every resize.
    x->setTickInterval(std::max(1, (longest + 3) / 5));
    QValueAxis* y = axis(QStringLiteral("Score"), 0, 1000);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    return chart;
}

QChart* categoryChart(const std::vector<CategoryTrend>& categories)
{
    QChart* chart = plainChart();
    auto* latest = new QBarSet(QStringLiteral("Latest attempt"));
    auto* earlier = new QBarSet(QStringLiteral("Earlier attempts (average)"));
    // Dark figures read on either bar colour.
    latest->setLabelColor(Qt::black);
    earlier->setLabelColor(Qt::black);
    bool anyEarlier = false;
    // Bars run across, so long names have room; the weakest stands at the top.
    for (auto c = categories.rbegin(); c != categories.rend(); ++c) {
        *latest << c->latestPercent;
        *earlier << (c->hasEarlier ? std::round(c->earlierPercent) : 0.0);
        anyEarlier = anyEarlier || c->hasEarlier;
    }
    auto* series = new QHorizontalBarSeries;
    series->append(latest);
    if (anyEarlier)
        series->append(earlier);
    else
        delete earlier;
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value%"));
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    chart->addSeries(series);
    auto* y = new QBarCategoryAxis;
    y->append(categoryLabels(categories, nullptr, 0));
    QValueAxis* x = axis(QStringLiteral("% correct"), 0, 100);
    chart->addAxis(y, Qt::AlignLeft);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(y);
    series->attachAxis(x);
    return chart;
}

void fitCategoryLabels(QChart& chart, const std::vector<CategoryTrend>& categories, int chartWidth)
{
    const auto axes = chart.axes(Qt::Vertical);
    auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(axes.front());
    if (!axis || chartWidth <= 0)
        return;
    // The chart gives its left axis at most four tenths of its width; the rest of that room goes
    // to the chart's margins and the gap between labels and ticks.
    const int labelWidth = chartWidth * 4 / 10 - 24;
    const QFontMetrics metrics(axis->labelsFont());
    const QStringList labels = categoryLabels(categories, &metrics, labelWidth);
    if (labels != axis->categories())
        axis->setCategories(labels);
}

} // namespace norvane::history
