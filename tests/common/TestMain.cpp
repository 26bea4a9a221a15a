// Shared main of the test executables: a QApplication on the offscreen platform, with the
// user's folders pointed at a private temporary tree so no test touches the real ones, and the kit's
// focus ring installed as the app installs it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ScreenReader.h"
#include "TestDisplay.h"
#include "ui/KitFocusRing.h"
#include "ui/PopupSurfaces.h"

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                  : qgetenv("QT_QPA_PLATFORM"));
  QTemporaryDir home;
  for (const char *var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    const QString dir = home.path() + QLatin1Char('/') + QString::fromLatin1(var);
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv(var, dir.toUtf8());
  }
  // Runs asked to show their windows on a real display server get a private one.
  if (QString why; !TestDisplay::prepare(&why)) {
    std::fprintf(stderr, "test display: %s\n", qPrintable(why));
    return 1;
  }
  // Suites that read the accessibility bus run on a private display and buses of their own.
  if (qEnvironmentVariableIsSet("QV_SCREENREADER")) {
    QString why;
    if (!ScreenReader::prepare(&why)) {
      const QByteArray ci = qgetenv("CI").toLower();
      std::fprintf(stderr, "screen reader bus: %s\n", qPrintable(why));
      return ci == "true" || ci == "1" ? 1 : 77;  // on CI scripts/setup installs every tool
    }
  }
  int result = 0;
  {
    QApplication app(argc, argv);
    KitFocusRing::install();  // as the app does: the ring shows on every control the keys reach
    PopupSurfaces::install();  // and pop-ups attached to their parent on Wayland
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
    ScreenReader::shutdown();
  }
  TestDisplay::shutdown();  // after the application left it
  return result;
}
