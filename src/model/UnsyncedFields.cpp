#include "model/UnsyncedFields.h"

#include <QJsonDocument>
#include <QJsonObject>

QStringList UnsyncedFields::fields() const {
  QStringList out;
  for (auto it = m_times.cbegin(); it != m_times.cend(); ++it)
    if (it.key() != QLatin1String(kWholeRecord) && it.key() != QLatin1String(kWholeRecordLocalTime))
      out.append(it.key());
  return out;
}

void UnsyncedFields::mark(const QString &field, const QDateTime &at) {
  qint64 ms = at.toMSecsSinceEpoch();
  const auto it = m_times.constFind(field);
  if (it != m_times.cend() && ms <= *it) ms = *it + 1;
  m_times.insert(field, ms);
}

bool UnsyncedFields::confirm(const QMap<QString, qint64> &sent) {
  bool removed = false;
  for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
    const auto own = m_times.constFind(it.key());
    if (own != m_times.cend() && *own == it.value()) {
      m_times.remove(it.key());
      removed = true;
    }
  }
  return removed;
}

QString UnsyncedFields::encode() const {
  if (m_times.isEmpty()) return QString();
  QJsonObject object;
  for (auto it = m_times.cbegin(); it != m_times.cend(); ++it) object.insert(it.key(), double(it.value()));
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

UnsyncedFields UnsyncedFields::decode(const QString &json) {
  UnsyncedFields out;
  if (json.isEmpty() || json == QLatin1String("{}")) return out;  // "{}": the stored form of none
  const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
  if (!doc.isObject()) {
    out.m_times.insert(QLatin1String(kWholeRecord), 0);  // unreadable: send everything
    return out;
  }
  const QJsonObject object = doc.object();
  for (auto it = object.begin(); it != object.end(); ++it)
    if (it.value().isDouble()) out.m_times.insert(it.key(), qint64(it.value().toDouble()));
  return out;
}
