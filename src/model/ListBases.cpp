/*
 * Holds one JSON array per field name, from the first edit noted until dropConfirmed finds the
 * field no longer unsynced, and stores the set as text. note asks wants first, so a second edit
 * cannot replace the base; once an entry is dropped, the next edit can start a new one.
 */
#include "model/ListBases.h"

#include "model/UnsyncedFields.h"

#include <QJsonDocument>
#include <QJsonObject>

bool ListBases::wants(const QString &name, const UnsyncedFields &unsynced) const {
  return !m_bases.contains(name) && !unsynced.contains(name) && !unsynced.isWholeRecord();
}

bool ListBases::note(const QString &name, const QJsonArray &current, const UnsyncedFields &unsynced) {
  if (!wants(name, unsynced)) return false;
  m_bases.insert(name, current);
  return true;
}

bool ListBases::dropConfirmed(const UnsyncedFields &unsynced) {
  bool dropped = false;
  for (auto it = m_bases.begin(); it != m_bases.end();) {
    if (unsynced.contains(it.key())) {
      ++it;
    } else {
      // erase returns the next entry, which is why the loop head has no increment.
      it = m_bases.erase(it);
      dropped = true;
    }
  }
  return dropped;
}

QString ListBases::encode() const {
  if (m_bases.isEmpty()) return {};
  QJsonObject o;
  for (auto it = m_bases.cbegin(); it != m_bases.cend(); ++it) o.insert(it.key(), it.value());
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

ListBases ListBases::decode(const QString &text) {
  ListBases out;
  if (text.isEmpty()) return out;
  // Text that does not parse gives an empty object, hence no bases.
  const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
  for (auto it = o.constBegin(); it != o.constEnd(); ++it)
    if (it.value().isArray()) out.m_bases.insert(it.key(), it.value().toArray());
  return out;
}
