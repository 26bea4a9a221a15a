#pragma once

#include <QObject>
#include <QString>
#include "platform/DelayTimer.h"
#include <optional>

// The one toast of the main window: a message shown verbatim (callers translate it) that hides
// 2.2 s after it was shown. A new toast replaces the old one and restarts the timer; the error
// flag only matters while a message is shown. Main thread only.
class Toast final : public QObject {
  Q_OBJECT
public:
  static constexpr int kVisibleMs = 2200;

  explicit Toast(QObject *parent = nullptr);

  void show(const QString &message, bool isError);
  std::optional<QString> message() const { return m_message; }
  bool isError() const { return m_isError; }

signals:
  // The message appeared, changed or went away.
  void changed();

private:
  std::optional<QString> m_message;
  bool m_isError = false;
  DelayTimer m_hide;
};
