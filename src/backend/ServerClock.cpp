/*
 * Keeps an estimate of the server's clock from the Date headers of answers. noteAnswer() parses a
 * header, turns it into a range of possible offsets and merges that into the stored range; now()
 * reads the resulting offset. A header that does not parse leaves the measurement as it was.
 */
#include "backend/ServerClock.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>

#include <algorithm>

QDateTime ServerClock::now() const { return m_local.now().addMSecs(offset()); }

void ServerClock::noteAnswer(qint64 sentMs, qint64 answeredMs, const QByteArray &dateHeader) {
  const std::optional<qint64> date = parseHttpDate(dateHeader);
  if (!date || answeredMs < sentMs) return;
  // Sent at 10000, answered at 10200, dated 12000: the range is [1800, 3000). Since answeredMs is
  // not below sentMs, a range is at least 1000 wide, never empty.
  const Range range{*date - answeredMs, *date + 1000 - sentMs};
  if (m_range && range.low < m_range->high && m_range->low < range.high) {
    m_range->low = std::max(m_range->low, range.low);
    m_range->high = std::min(m_range->high, range.high);
    // The overlap test leaves low below high, so the clamp bounds are in order; high is exclusive,
    // hence the - 1.
    m_offset = std::clamp(m_offset, m_range->low, m_range->high - 1);
  } else {
    m_range = range;
    m_offset = range.low <= 0 && 0 < range.high ? 0 : range.low;
  }
}

std::optional<qint64> ServerClock::parseHttpDate(const QByteArray &text) {
  // "Sun, 06 Nov 1994 08:49:37 GMT"
  const QList<QByteArray> parts = text.trimmed().split(' ');
  if (parts.size() != 6 || parts[0].size() != 4 || !parts[0].endsWith(',') || parts[5] != "GMT") return std::nullopt;
  static const QByteArray kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int month = 0;
  for (int i = 0; i < 12 && !month; ++i)
    if (parts[2] == kMonths[i]) month = i + 1;
  bool dayOK = false;
  bool yearOK = false;
  const int day = parts[1].toInt(&dayOK);
  const int year = parts[3].toInt(&yearOK);
  const QList<QByteArray> clock = parts[4].split(':');
  if (!month || !dayOK || !yearOK || parts[1].size() != 2 || parts[3].size() != 4 || clock.size() != 3) return std::nullopt;
  int hms[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    hms[i] = clock[i].toInt(&ok);
    if (!ok || clock[i].size() != 2) return std::nullopt;
  }
  const QDate date(year, month, day);
  const QTime time(hms[0], hms[1], hms[2]);
  // Rejects dates such as 31 Feb and a seconds value of 60. The weekday is not compared with the
  // date.
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return QDateTime(date, time, QTimeZone::utc()).toMSecsSinceEpoch();
}
