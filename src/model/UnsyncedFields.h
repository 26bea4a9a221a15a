#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

// Fields of a record changed locally and not yet confirmed by the backend, each with the time of
// its last local edit (UTC milliseconds). Field names are the backend's column names. The name
// "*" stands for the whole record (a record made or restored here): it is written whole. A dirty
// record from a store written before fields were tracked is marked whole under "*local" with its
// change time on the local clock (the only time such a store kept), which a write moves into server
// time. Stored as a compact JSON object.
class UnsyncedFields {
public:
  static constexpr const char *kWholeRecord = "*";
  static constexpr const char *kWholeRecordLocalTime = "*local";

  bool isEmpty() const { return m_times.isEmpty(); }
  bool contains(const QString &field) const { return m_times.contains(field); }
  bool isWholeRecord() const {
    return m_times.contains(QLatin1String(kWholeRecord)) || m_times.contains(QLatin1String(kWholeRecordLocalTime));
  }
  // The edited fields, sorted, without the whole-record marks.
  QStringList fields() const;
  // Field name -> edit time in milliseconds, the whole-record marks included.
  const QMap<QString, qint64> &times() const { return m_times; }

  // Records an edit of `field` at `at`; a second edit of one field gets a later time than the
  // first, so a confirmation of the first never clears it.
  void mark(const QString &field, const QDateTime &at);
  // Ends the fields that `sent` carried with the times they still have (edited again: kept).
  // Answers whether anything was removed.
  bool confirm(const QMap<QString, qint64> &sent);
  void remove(const QString &field) { m_times.remove(field); }
  void clear() { m_times.clear(); }

  QString encode() const;
  static UnsyncedFields decode(const QString &json);

  bool operator==(const UnsyncedFields &other) const { return m_times == other.m_times; }
  bool operator!=(const UnsyncedFields &other) const { return !(*this == other); }

private:
  QMap<QString, qint64> m_times;
};

// The store's text of the fields: "{}" when none (a NULL column marks a row of an older store).
inline QString storedForm(const UnsyncedFields &fields) {
  return fields.isEmpty() ? QStringLiteral("{}") : fields.encode();
}
