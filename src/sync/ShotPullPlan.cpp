#include "sync/ShotPullPlan.h"

#include "sync/SyncValues.h"

#include <algorithm>
#include <cmath>

namespace ShotPullPlan {
namespace {

// The rows a range is planned for (small enough that the first comes soon and is merged while the
// next ones are read), the most rows one asks for at a time, and the most ranges of a listing.
constexpr double kRangeRows = 1500;
constexpr double kRangePageLimit = 2000;
constexpr double kMostRanges = 64;

// The first 64 bits of an id, in the order the backend sorts ids (byte by byte).
quint64 keyHead(const QUuid &id) { return (quint64(id.data1) << 32) | (quint64(id.data2) << 16) | id.data3; }

// The last id whose first 64 bits are `head`.
QString lastIDWithHead(quint64 head) {
  return QStringLiteral("%1-%2-%3-ffff-ffffffffffff")
      .arg(head >> 32, 8, 16, QLatin1Char('0'))
      .arg((head >> 16) & 0xffff, 4, 16, QLatin1Char('0'))
      .arg(head & 0xffff, 4, 16, QLatin1Char('0'));
}

}  // namespace

QList<Range> rangesAfter(const QUuid &last) {
  const quint64 head = keyHead(last);
  const double reached = double(head) + 1.0;
  const double rest = double(kFirstPage) * (18446744073709551616.0 - reached) / reached;
  const double side = std::clamp(std::ceil(rest / kFirstPage), 1.0, double(kLanes));
  const int count = int(std::clamp(std::max(side, std::ceil(rest / kRangeRows)), 1.0, kMostRanges));
  const int limit = int(std::clamp(std::ceil(rest / count * 1.25) + 20, double(kFirstPage), kRangePageLimit));
  const quint64 span = (~quint64(0) - head) / quint64(count);
  QList<Range> ranges;
  QString after = SyncValues::lowerID(last);
  for (int i = 0; i < count; ++i) {
    const QString end = i + 1 < count ? lastIDWithHead(head + span * quint64(i + 1)) : QString();
    ranges.append(Range{after, end, limit});
    after = end;
  }
  return ranges;
}

}  // namespace ShotPullPlan
