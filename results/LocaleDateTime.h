#pragma once
// The date and the time as the user's desktop writes them: the system locale's short date and
// long time (hours, minutes and seconds, without a time zone).
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace norvane::results {

QString shortDateText(const QDate& date, const QLocale& locale = QLocale::system());
QString longTimeText(const QTime& time, const QLocale& locale = QLocale::system());

} // namespace norvane::results
