#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <functional>

// Calendar arithmetic of the date field: Gregorian, weeks starting on Sunday in every language,
// the device's time zone.
namespace CalendarGrid {

inline constexpr int kCells = 42;  // six weeks, always

// The 42 days shown for the month of `month`: from the Sunday on or before its first day.
QList<QDate> gridDays(const QDate &month);
// `month` moved by `by` months (or years), the day kept where the target month allows.
QDate step(const QDate &month, int by, bool years);
// The first day of month `m` (1..12) in the year of `month`.
QDate firstOfMonth(const QDate &month, int m);

// Very short stand-alone weekday names, Sunday first.
QStringList weekdaySymbols(const QLocale &locale);
// Short stand-alone month names, January first (numbers when the locale has none).
QStringList monthSymbols(const QLocale &locale);
// `date` formatted with a date pattern ("yyyy 年 M 月 d 日" and its translations).
QString format(const QDate &date, const QString &pattern, const QLocale &locale);

// The current instant (injectable for tests).
QDateTime now();
void setNowProvider(std::function<QDateTime()> provider);

}  // namespace CalendarGrid
