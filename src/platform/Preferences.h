#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <memory>
#include <optional>

// The user's preferences: one JSON file (<AppConfig>/preferences.json) read and written through
// QSettings with a typed JSON format, so a stored Bool stays a Bool. Keys are the system's own
// ("app.language", "mac.appearance", ...). Every preference write goes through this class.
//
// A change is written at once, atomically (a new file synced and renamed over the old): unsent
// work kept here survives a kill the moment the call returns. State a kill may lose (which window
// showed last, the login picture) is held by setValueSoon() and written with the next change,
// kFlushDelayMs later, at sync(), when the application quits or when the object is destroyed, so
// a start writes nothing before its first frame. A value set again unchanged writes nothing.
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

  static constexpr int kFlushDelayMs = 250;

  // Emit changed(key) every time, even when the value is the same; the file follows (above).
  void setValue(const QString &key, const QVariant &value);
  void setValueSoon(const QString &key, const QVariant &value);
  void remove(const QString &key);

  // Writes pending changes to disk now.
  void sync();
  // Changes held by setValueSoon() not yet in the file.
  bool hasUnwritten() const { return m_flush.isActive(); }

signals:
  void changed(const QString &key);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  bool store(const QString &key, const QVariant &value);
  void scheduleFlush();

  std::unique_ptr<QSettings> m_settings;
  QTimer m_flush;
  bool m_quitHooked = false;
};
