#include "platform/Preferences.h"

#include "platform/AppPaths.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>

namespace {

bool readJson(QIODevice &device, QSettings::SettingsMap &map) {
  const QByteArray bytes = device.readAll();
  if (bytes.trimmed().isEmpty()) return true;
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) {
    qWarning("Preferences.read error: %s", qPrintable(error.errorString()));
    return false;
  }
  const QJsonObject object = doc.object();
  for (auto it = object.begin(); it != object.end(); ++it) map.insert(it.key(), it.value().toVariant());
  return true;
}

bool writeJson(QIODevice &device, const QSettings::SettingsMap &map) {
  QJsonObject object;
  for (auto it = map.begin(); it != map.end(); ++it)
    object.insert(it.key(), QJsonValue::fromVariant(it.value()));
  return device.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) >= 0;
}

QSettings::Format jsonFormat() {
  static const QSettings::Format format =
      QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
  return format;
}

}  // namespace

Preferences &Preferences::standard() {
  static Preferences *preferences =
      new Preferences(AppPaths::configDir() + QStringLiteral("/preferences.json"));
  return *preferences;
}

Preferences::Preferences(const QString &filePath, QObject *parent)
    : QObject(parent), m_settings(std::make_unique<QSettings>(filePath, jsonFormat())) {}

Preferences::~Preferences() { m_settings->sync(); }

QString Preferences::filePath() const { return m_settings->fileName(); }

bool Preferences::contains(const QString &key) const { return m_settings->contains(key); }

QStringList Preferences::keys() const { return m_settings->allKeys(); }

QVariant Preferences::value(const QString &key, const QVariant &fallback) const {
  return m_settings->value(key, fallback);
}

std::optional<bool> Preferences::boolValue(const QString &key) const {
  const QVariant v = m_settings->value(key);
  if (v.typeId() != QMetaType::Bool) return std::nullopt;
  return v.toBool();
}

std::optional<QString> Preferences::stringValue(const QString &key) const {
  const QVariant v = m_settings->value(key);
  if (v.typeId() != QMetaType::QString) return std::nullopt;
  return v.toString();
}

std::optional<double> Preferences::doubleValue(const QString &key) const {
  const QVariant v = m_settings->value(key);
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
      return v.toDouble();
    default:
      return std::nullopt;
  }
}

std::optional<qint64> Preferences::intValue(const QString &key) const {
  const QVariant v = m_settings->value(key);
  switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
      return v.toLongLong();
    case QMetaType::Double: {
      const double d = v.toDouble();
      if (std::isfinite(d) && d == std::floor(d)) return static_cast<qint64>(d);
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

void Preferences::setValue(const QString &key, const QVariant &value) {
  m_settings->setValue(key, value);
  m_settings->sync();
  emit changed(key);
}

void Preferences::remove(const QString &key) {
  m_settings->remove(key);
  m_settings->sync();
  emit changed(key);
}

void Preferences::sync() { m_settings->sync(); }
