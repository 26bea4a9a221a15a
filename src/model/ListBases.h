#pragma once

#include <QJsonArray>
#include <QMap>
#include <QString>

class UnsyncedFields;

// The list-valued fields of a record as they stood before their unconfirmed local edits, by the
// backend's field name: the value the edits were made to, so a push sends what was added and
// removed since and the backend merges it by element. Kept while the field is unsynced.
class ListBases {
public:
  bool isEmpty() const { return m_bases.isEmpty(); }
  bool contains(const QString &name) const { return m_bases.contains(name); }
  QJsonArray value(const QString &name) const { return m_bases.value(name); }
  const QMap<QString, QJsonArray> &all() const { return m_bases; }
  // Keeps `current` as the base of `name` unless the field has one or is unsynced already (an
  // unconfirmed edit came first, or the record is sent whole). Returns whether it was kept.
  bool note(const QString &name, const QJsonArray &current, const UnsyncedFields &unsynced);
  // Whether note() would keep a base for `name` now (so the caller may skip reading the list).
  bool wants(const QString &name, const UnsyncedFields &unsynced) const;
  // Drops the bases of fields no longer unsynced. Returns whether any was dropped.
  bool dropConfirmed(const UnsyncedFields &unsynced);

  // Stored form: a JSON object of arrays; empty text for none.
  QString encode() const;
  static ListBases decode(const QString &text);

  bool operator==(const ListBases &) const = default;

private:
  QMap<QString, QJsonArray> m_bases;
};
