#include "sync/SyncSequence.h"

#include <QHash>

#include <algorithm>

namespace SyncSequence {

namespace {

struct State {
  quint64 counter = 0;
  int openWindows = 0;
  QHash<QString, quint64> written;  // "<kind>|<id>" -> stamp of the last write
};

State &state() {
  static State s;
  return s;
}

QString keyOf(const QString &kind, const QUuid &id) { return kind + QLatin1Char('|') + id.toString(); }

}  // namespace

quint64 now() { return state().counter; }

void noteWritten(const QString &kind, const QUuid &id) {
  State &s = state();
  if (s.openWindows == 0) return;  // every later pull asks after this write
  s.written.insert(keyOf(kind, id), ++s.counter);
}

void noteMerged(const QString &kind, const QUuid &id, quint64 requestStamp) {
  State &s = state();
  if (s.openWindows == 0) return;
  quint64 &stamp = s.written[keyOf(kind, id)];
  stamp = std::max(stamp, requestStamp);
}

bool writtenSince(const QString &kind, const QUuid &id, quint64 stamp) {
  return state().written.value(keyOf(kind, id), 0) > stamp;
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
