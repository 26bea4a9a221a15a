#pragma once

#include <QString>
#include <stdexcept>

// A failure of the local store: it cannot be opened, its schema is not ours, or a save failed.
// `code` is the SQLite result code when one is known (0 otherwise).
class StoreError : public std::runtime_error {
public:
  StoreError(const QString &message, int code = 0)
      : std::runtime_error(message.toStdString()), m_message(message), m_code(code) {}

  QString message() const { return m_message; }
  int code() const { return m_code; }

private:
  QString m_message;
  int m_code;
};
