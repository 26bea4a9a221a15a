// Main of the web view tests: a real display (Xvfb, started by the CTest wrapper), private user
// folders, the kit's focus ring as the app installs it. Nothing prepares the engine: it does so itself
// when first used.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ui/KitFocusRing.h"

int main(int argc, char **argv) {
  if (qgetenv("DISPLAY").isEmpty()) {
    std::fprintf(stderr, "no display server: skipped\n");
    return 77;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
  QTemporaryDir home;
  for (const char *var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    const QString dir = home.path() + QLatin1Char('/') + QString::fromLatin1(var);
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv(var, dir.toUtf8());
  }
  QApplication app(argc, argv);
  KitFocusRing::install();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
