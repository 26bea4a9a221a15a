/*
 * Keeps one counter and the latest stamp per kind and id, shared by the free functions and
 * PullWindow through state().
 */
#include "sync/SyncSequence.h"

#include <QHash>

#include <algorithm>

namespace SyncSequence {

namespace {

struct State {
  quint64 counter = 0;
  int openWindows = 0;
  QHash<QString, QHash<QUuid, quint64>> written;  // kind -> id -> stamp of the last write
};

State &state() {
  static State s;
  return s;
}

}  // namespace

quint64 now() { return state().counter; }

void noteWritten(const QString &kind, const QUuid &id) {
  State &s = state();
  if (s.openWindows == 0) return;  // every later pull asks after this write
  s.written[kind].insert(id, ++s.counter);
}

void noteMerged(const QString &kind, const QUuid &id, quint64 requestStamp) {
  State &s = state();
  if (s.openWindows == 0) return;
  quint64 &stamp = s.written[kind][id];
  // A merge never lowers a stamp: with 5 stored, a request stamped 3 leaves 5.
  stamp = std::max(stamp, requestStamp);
}

bool writtenSince(const QString &kind, const QUuid &id, quint64 stamp) {
  const State &s = state();
  const auto ofKind = s.written.constFind(kind);
  // An id without a stamp reads as 0, which exceeds no stamp. A write stamped 2 is newer than
  // window 1, not window 3.
  return ofKind != s.written.cend() && ofKind->value(id, 0) > stamp;
}

PullWindow::PullWindow() {
  State &s = state();
  ++s.openWindows;
  m_stamp = ++s.counter;
}

PullWindow::~PullWindow() {
  State &s = state();
  if (--s.openWindows == 0) s.written.clear();
}

}  // namespace SyncSequence
