/*
 * Keeps preferences in a QSettings object whose file format is the JSON reader and writer below.
 * Both setters pass through store(), which tells whether anything changed; setValue() then writes
 * at once, while setValueSoon() starts a timer. Every path to the disk ends in sync(), which
 * writes all pending changes together. QSettings' own delayed write is blocked by the event
 * filter, so the timer decides.
 */
#include "platform/Preferences.h"

#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>

namespace {

bool readJson(QIODevice &device, QSettings::SettingsMap &map) {
  const QByteArray bytes = device.readAll();
  // An empty or blank file reads as no preferences; the JSON parser would report it as an error.
  if (bytes.trimmed().isEmpty()) return true;
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) {
    qWarning("Preferences.read error: %s", qPrintable(error.errorString()));
    return false;
  }
  const QJsonObject object = doc.object();
  // Only top-level keys become settings; a nested object stays one value, as a variant map.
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
  // registerFormat() hands out a new format at each call and has few to give, so the static
  // registers it once for all Preferences objects.
  static const QSettings::Format format =
      QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
  return format;
}

}  // namespace

Preferences &Preferences::standard() {
  // The post routine runs while the application object is being destroyed. It is added only if
  // that object exists at the first call.
  static Preferences *preferences = [] {
    auto *made = new Preferences(AppPaths::configDir() + QStringLiteral("/preferences.json"));
    // Never destroyed: what is still unwritten goes to the file as the application object ends.
    if (QCoreApplication::instance()) qAddPostRoutine([] { standard().sync(); });
    return made;
  }();
  return *preferences;
}

Preferences::Preferences(const QString &filePath, QObject *parent)
    : QObject(parent), m_settings(std::make_unique<QSettings>(filePath, jsonFormat())) {
  // QSettings writes on the next event-loop turn after a change; the timer decides instead.
  m_settings->installEventFilter(this);
  m_flush.setSingleShot(true);
  m_flush.setInterval(kFlushDelayMs);
  connect(&m_flush, &QTimer::timeout, this, &Preferences::sync);
}

Preferences::~Preferences() { sync(); }

// QSettings posts itself an UpdateRequest after a change and would sync on receiving it. Returning
// true swallows that event; others pass through.
bool Preferences::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_settings.get() && event->type() == QEvent::UpdateRequest) return true;
  return QObject::eventFilter(watched, event);
}

// The quit hook is made here and not in the constructor, because a Preferences object may exist
// before the application object. The flag keeps it to one connection.
void Preferences::scheduleFlush() {
  if (!m_quitHooked && QCoreApplication::instance()) {
    m_quitHooked = true;
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &Preferences::sync);
  }
  // A running timer is not restarted: changes at 0, 100 and 200 ms go out together at about 250
  // ms, so steady changes cannot put the write off forever.
  if (!m_flush.isActive()) m_flush.start();
}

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
    // Int appears for a value set in this process as an int; whole numbers parsed from JSON arrive
    // as LongLong.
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
      // A Double counts only when finite and whole: 3.0 gives 3, 3.5 gives nothing.
      if (std::isfinite(d) && d == std::floor(d)) return static_cast<qint64>(d);
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

// Sets the value when it differs from the stored one; whether it did.
bool Preferences::store(const QString &key, const QVariant &value) {
  // A missing key gives an invalid variant, which differs in type from any valid value, so a first
  // set is stored.
  const QVariant stored = m_settings->value(key);
  // Of the same kind only: 1 and true, or "1" and 1, are different values in the file.
  if (stored.typeId() == value.typeId() && stored == value) return false;
  m_settings->setValue(key, value);
  return true;
}

void Preferences::setValue(const QString &key, const QVariant &value) {
  if (store(key, value)) sync();
  emit changed(key);
}

void Preferences::setValueSoon(const QString &key, const QVariant &value) {
  if (store(key, value)) scheduleFlush();
  emit changed(key);
}

void Preferences::remove(const QString &key) {
  // Removing a missing key leaves the file alone, yet changed() is still emitted.
  if (m_settings->contains(key)) {
    m_settings->remove(key);
    sync();
  }
  emit changed(key);
}

void Preferences::sync() {
  // Stopping the timer first makes hasUnwritten() false and saves a second write when it would
  // have fired.
  m_flush.stop();
  m_settings->sync();
}
