#include "platform/AppBus.h"

#include <QTimer>

AppBus &AppBus::instance() {
  static AppBus *bus = new AppBus;  // lives for the whole process
  return *bus;
}

void AppBus::post(const QString &name, const QVariant &object, const QVariantMap &userInfo) {
  emit posted(name, object, userInfo);
}

void AppBus::postLater(const QString &name, const QVariant &object, const QVariantMap &userInfo) {
  QTimer::singleShot(0, this, [this, name, object, userInfo] { post(name, object, userInfo); });
}
