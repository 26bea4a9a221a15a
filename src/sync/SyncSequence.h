#pragma once

#include <QString>
#include <QUuid>
#include <QtGlobal>

// Orders local writes against pull requests. A pull opens a window and takes its stamp before it
// asks; a push or delete that completes while any window is open stamps its record with a new
// stamp, a merge with its request's stamp; a merge then leaves alone every record stamped after
// its own request, since its answer may predate that write. Records are kept only while a window
// is open.
// Kinds: "shot", "shootDay", "project". Main thread only.
namespace SyncSequence {

inline constexpr QLatin1StringView kProject("project");

// The current stamp: rows read before any later write (for merges of rows read just now).
quint64 now();

// Records that `id` was written now (pushed or deleted).
void noteWritten(const QString &kind, const QUuid &id);
// Records that a merge applied the state of `id` read by the request stamped `requestStamp`, so
// the answer of an earlier request does not undo it.
void noteMerged(const QString &kind, const QUuid &id, quint64 requestStamp);
// Whether `id` holds a state newer than what the request stamped `stamp` read.
bool writtenSince(const QString &kind, const QUuid &id, quint64 stamp);

// Open while a pull's request and merge run; stamp() is taken when it opens.
class PullWindow {
public:
  PullWindow();
  ~PullWindow();
  PullWindow(const PullWindow &) = delete;
  PullWindow &operator=(const PullWindow &) = delete;
  quint64 stamp() const { return m_stamp; }

private:
  quint64 m_stamp;
};

}  // namespace SyncSequence
