/*
 * Computes the dates and names the calendar shows, falling back to the given date where a step
 * would leave the valid range. The clock sits behind a replaceable provider shared by the whole
 * process.
 */
#include "ui/CalendarGrid.h"

namespace CalendarGrid {

namespace {
std::function<QDateTime()> &nowProvider() {
  static std::function<QDateTime()> provider = [] { return QDateTime::currentDateTime(); };
  return provider;
}
}  // namespace

QList<QDate> gridDays(const QDate &month) {
  QDate first = QDate(month.year(), month.month(), 1);
  if (!first.isValid()) first = month;
  const int weekday = first.dayOfWeek() % 7 + 1;  // 1 = Sunday ... 7 = Saturday
  const int firstWeekday = 1;
  // Days of the previous month shown first: a month that starts on a Wednesday has weekday 4 and
  // gets 3, one that starts on a Sunday gets 0.
  const int leading = (weekday - firstWeekday + 7) % 7;
  QDate start = first.addDays(-leading);
  if (!start.isValid()) start = first;
  QList<QDate> days;
  days.reserve(kCells);
  for (int i = 0; i < kCells; ++i) {
    const QDate d = start.addDays(i);
    // At the very end of the date range the list can be shorter than kCells.
    if (d.isValid()) days.append(d);
  }
  return days;
}

QDate step(const QDate &month, int by, bool years) {
  const QDate moved = years ? month.addYears(by) : month.addMonths(by);
  return moved.isValid() ? moved : month;
}

QDate firstOfMonth(const QDate &month, int m) {
  const QDate d(month.year(), m, 1);
  return d.isValid() ? d : month;
}

QStringList weekdaySymbols(const QLocale &locale) {
  QStringList out;
  // Qt numbers Monday 1 to Sunday 7, so the first column asks for 7 and the others for their own
  // index.
  for (int i = 0; i < 7; ++i) out << locale.standaloneDayName(i == 0 ? 7 : i, QLocale::NarrowFormat);
  return out;
}

QStringList monthSymbols(const QLocale &locale) {
  QStringList out;
  for (int m = 1; m <= 12; ++m) {
    const QString name = locale.standaloneMonthName(m, QLocale::ShortFormat);
    out << (name.isEmpty() ? QString::number(m) : name);
  }
  return out;
}

QString format(const QDate &date, const QString &pattern, const QLocale &locale) { return locale.toString(date, pattern); }

QDateTime now() { return nowProvider()(); }

void setNowProvider(std::function<QDateTime()> provider) {
  // An empty provider brings the system clock back.
  nowProvider() = provider ? std::move(provider) : [] { return QDateTime::currentDateTime(); };
}

}  // namespace CalendarGrid
