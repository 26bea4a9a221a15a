#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// The user's preferences: one JSON file (<AppConfig>/preferences.json) read and written through
// QSettings with a typed JSON format, so a stored Bool stays a Bool. Keys are the system's own
// ("app.language", "mac.appearance", ...). Every preference write goes through this class.
class Preferences final : public QObject {
  Q_OBJECT
public:
  // The process-wide preferences in the standard location, created on first use.
  static Preferences &standard();

  // Preferences kept in `filePath` (tests, tools).
  explicit Preferences(const QString &filePath, QObject *parent = nullptr);
  ~Preferences() override;

  QString filePath() const;

  bool contains(const QString &key) const;
  QStringList keys() const;
  QVariant value(const QString &key, const QVariant &fallback = {}) const;

  // Typed reads: a value of another JSON kind counts as missing.
  std::optional<bool> boolValue(const QString &key) const;
  std::optional<QString> stringValue(const QString &key) const;
  std::optional<double> doubleValue(const QString &key) const;
  std::optional<qint64> intValue(const QString &key) const;

  // Writes and flushes at once; emits changed(key) every time, even when the value is the same.
  void setValue(const QString &key, const QVariant &value);
  void remove(const QString &key);

  // Writes pending changes to disk.
  void sync();

signals:
  void changed(const QString &key);

private:
  std::unique_ptr<QSettings> m_settings;
};
