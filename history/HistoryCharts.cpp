#include "history/HistoryCharts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <map>

namespace norvane::history {

namespace {
constexpr int kMaxLabel = 22;

QString shortName(const std::string& description)
{
    QString name = QString::fromStdString(description);
    if (name.size() > kMaxLabel)
        name = name.left(kMaxLabel - 1) + QChar(0x2026);
    return name;
}

QValueAxis* axis(const QString& title, double low, double high)
{
    auto* a = new QValueAxis;
    a->setTitleText(title);
    a->setRange(low, high);
    a->setLabelFormat(QStringLiteral("%d"));
    return a;
}
} // namespace

QChart* scoreChart(const std::vector<Attempt>& attempts)
{
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Score per exam"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    std::map<int, QList<QPointF>> byExam;
    for (const Attempt& a : attempts) {
        QList<QPointF>& points = byExam[a.exam];
        points.append(QPointF(points.size() + 1, a.score));
    }
    int longest = 1;
    for (auto& [exam, points] : byExam) {
        auto* series = new QLineSeries;
        series->setName(QStringLiteral("Exam %1").arg(exam));
        series->setPointsVisible(points.size() <= 30);
        series->replace(points);
        chart->addSeries(series);
        longest = std::max(longest, static_cast<int>(points.size()));
    }
    if (!attempts.empty()) {
        auto* pass = new QLineSeries;
        const double mark = attempts.back().passMark;
        pass->setName(QStringLiteral("Pass mark %1").arg(attempts.back().passMark));
        pass->append(1, mark);
        pass->append(std::max(longest, 2), mark);
        pass->setPen(QPen(QColor(192, 0, 0), 2, Qt::DashLine));
        chart->addSeries(pass);
    }
    QValueAxis* x = axis(QStringLiteral("Attempt"), 1, std::max(longest, 2));
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(1);
    x->setTickInterval(std::max(1, longest / 10));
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
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Categories, weakest first (questions in brackets)"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* latest = new QBarSet(QStringLiteral("Latest attempt"));
    auto* earlier = new QBarSet(QStringLiteral("Earlier attempts (average)"));
    QStringList names;
    bool anyEarlier = false;
    for (const CategoryTrend& c : categories) {
        *latest << c.latestPercent;
        *earlier << (c.hasEarlier ? c.earlierPercent : 0.0);
        anyEarlier = anyEarlier || c.hasEarlier;
        QString label = shortName(c.description) + QStringLiteral(" (%1").arg(c.latestQuestions);
        label += c.hasEarlier ? QStringLiteral(" | %1)").arg(c.earlierQuestions) : QStringLiteral(")");
        names << label;
    }
    auto* series = new QBarSeries;
    series->append(latest);
    if (anyEarlier)
        series->append(earlier);
    else
        delete earlier;
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value%"));
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(names);
    QValueAxis* y = axis(QStringLiteral("% correct"), 0, 100);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    return chart;
}

} // namespace norvane::history
