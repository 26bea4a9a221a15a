#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>

namespace AppPaths {
namespace {

QString under(QStandardPaths::StandardLocation base) {
  // GenericXxxLocation ignores the application and organisation names, so the folder is
  // fixed whatever the executable is called (tests, tools).
  return QStandardPaths::writableLocation(base) + QStringLiteral("/quorvane");
}

}  // namespace

QString dataDir() { return under(QStandardPaths::GenericDataLocation); }
QString configDir() { return under(QStandardPaths::GenericConfigLocation); }
QString cacheDir() { return under(QStandardPaths::GenericCacheLocation); }

bool ensurePrivateDir(const QString &path) {
  QDir dir(path);
  if (!dir.exists() && !QDir().mkpath(path)) return false;
  return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner);
}

bool lacksRoom(const QString &folder, qint64 bytes) {
  const QStorageInfo storage(folder);
  return storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < std::max<qint64>(bytes, 1 << 20);
}

}  // namespace AppPaths
