/*
 * Turns the history's stored values into the words shown: verdicts, clock times, timestamps in UTC
 * or in the user's locale, and one-line summaries of scores and categories.
 */
#include "history/HistoryText.h"

#include "exam/FormatClock.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace norvane::history {

std::string verdictText(bool passed)
{
    return passed ? "Pass" : "Fail";
}

std::string timeUsedText(std::int64_t seconds)
{
    return exam::FormatClock(seconds);
}

std::string utcText(std::int64_t secondsSinceEpoch)
{
    // Qt::UTC reads the seconds as UTC, so the text is the same on every machine. localText
    // instead converts to local time and uses the locale's short format.
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"))
        .toStdString();
}

std::string localText(std::int64_t secondsSinceEpoch)
{
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).toLocalTime(), QLocale::ShortFormat)
        .toStdString();
}

std::string scoreSummary(const HistoryOverview& overview)
{
    if (overview.newest.empty())
        return "No attempts yet";
    // The front of newest is taken as the latest attempt. The best score comes from the overview,
    // not from this list.
    const Attempt& latest = overview.newest.front();
    return "Last score " + std::to_string(latest.score) + ", pass mark " + std::to_string(latest.passMark) + ", best "
        + std::to_string(overview.bestScore);
}

std::string categorySummary(const std::vector<CategoryTrend>& categories)
{
    if (categories.empty())
        return "No categories yet";
    std::string text = "Weakest first: ";
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const CategoryTrend& c = categories[i];
        if (i > 0)
            text += "; ";
        text += c.description + " " + std::to_string(c.latestPercent) + "% of " + std::to_string(c.latestQuestions)
            + " questions";
        if (c.hasEarlier)
            text += ", earlier " + std::to_string(static_cast<int>(std::lround(c.earlierPercent))) + "% of "
                + std::to_string(c.earlierQuestions);
    }
    return text;
}

} // namespace norvane::history
