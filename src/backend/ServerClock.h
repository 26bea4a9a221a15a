#pragma once

#include "platform/Clock.h"

#include <QByteArray>
#include <optional>

// The backend's time as one client sees it: the local clock plus an offset measured from the `Date`
// header of the answers it gets. An answer stamped D (whole seconds) that came back between the
// local instants S and R says the offset lies in [D - R, D + 1000 - S); the answers' ranges are
// intersected, so the range narrows as answers arrive at different moments of a second. The offset
// taken is 0 while the range holds 0 (a clock in step is trusted as it is, to the millisecond),
// otherwise the least value the answers allow, moved only as far as new answers demand: it never
// makes the client's edits look newer than they are, and it only grows, so an edit made later is
// never sent as older than one sent before. A range that no longer meets the others (the local
// clock was set) starts the measurement again. Before any answer the offset is 0. Main thread only.
class ServerClock final : public Clock {
public:
  explicit ServerClock(const Clock &local) : m_local(local) {}

  // The local clock plus the offset.
  QDateTime now() const override;
  // A local instant (milliseconds since the epoch) in server time.
  qint64 toServer(qint64 localMs) const { return localMs + offset(); }
  // The offset (server minus local) in milliseconds; 0 before any answer.
  qint64 offset() const { return m_offset; }
  bool isMeasured() const { return m_range.has_value(); }
  // The width of the range the answers leave for the offset (ms); nothing before any answer. One
  // answer leaves a second and its round trip; answers on both sides of a change of the server's
  // second narrow it to the time between them.
  std::optional<qint64> uncertainty() const {
    return m_range ? std::optional<qint64>(m_range->high - m_range->low) : std::nullopt;
  }
  const Clock &local() const { return m_local; }

  // One exchange: asked at local `sentMs`, answered at local `answeredMs`, with the answer's
  // `Date` header (an IMF-fixdate; anything else is ignored).
  void noteAnswer(qint64 sentMs, qint64 answeredMs, const QByteArray &dateHeader);
  void reset() {
    m_range.reset();
    m_offset = 0;
  }

  // The instant of an IMF-fixdate ("Sun, 06 Nov 1994 08:49:37 GMT") in milliseconds, or nothing.
  static std::optional<qint64> parseHttpDate(const QByteArray &text);

private:
  struct Range {
    qint64 low;   // inclusive
    qint64 high;  // exclusive
  };
  const Clock &m_local;
  std::optional<Range> m_range;
  qint64 m_offset = 0;
};
