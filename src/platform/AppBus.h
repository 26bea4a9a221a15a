#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The app-wide notification centre. Names are the system's own ("qvRefresh", "qvToast", ...).
// post() delivers synchronously on the calling (main) thread; postLater() on the next turn.
class AppBus final : public QObject {
  Q_OBJECT
public:
  static AppBus &instance();

  void post(const QString &name, const QVariant &object = {}, const QVariantMap &userInfo = {});
  void postLater(const QString &name, const QVariant &object = {}, const QVariantMap &userInfo = {});

  // Connects `receiver` to notifications named `name`; the connection ends with the receiver.
  template <typename Receiver, typename Fn>
  QMetaObject::Connection observe(const QString &name, Receiver *receiver, Fn &&fn) {
    return connect(this, &AppBus::posted, receiver,
                   [name, f = std::forward<Fn>(fn)](const QString &n, const QVariant &object,
                                                    const QVariantMap &userInfo) {
                     if (n == name) f(object, userInfo);
                   });
  }

signals:
  void posted(const QString &name, const QVariant &object, const QVariantMap &userInfo);

private:
  AppBus() = default;
};
