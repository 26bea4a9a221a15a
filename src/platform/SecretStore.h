#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

// A small store of secrets (tokens) by key. Values never go to plain files or logs.
class SecretStore : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~SecretStore() override = default;

  // Nothing when the key holds no value (or the store cannot be read).
  virtual QCoro::Task<std::optional<QByteArray>> read(QString key) = 0;
  // False when the value could not be kept.
  virtual QCoro::Task<bool> write(QString key, QByteArray value) = 0;
  virtual QCoro::Task<bool> remove(QString key) = 0;
};
