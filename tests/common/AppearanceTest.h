#pragma once

#include "BuildPaths.h"
#include "platform/Preferences.h"
#include "ui/Theme.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <string_view>

// A view's picture, saved as <build>/screenshots/<name>.png, with the number of distinct colours
// on a 2-px grid (a blank or one-colour picture has few).
struct Picture {
  QImage image;
  int colours = 0;
};

inline Picture takePicture(QWidget &view, const QString &name) {
  Picture p;
  p.image = view.grab().toImage();
  const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  p.image.save(QStringLiteral("%1/%2.png").arg(dir, name));
  QSet<QRgb> colours;
  for (int y = 0; y < p.image.height(); y += 2)
    for (int x = 0; x < p.image.width(); x += 2) colours.insert(p.image.pixel(x, y));
  p.colours = int(colours.size());
  return p;
}

// The base of picture tests run in both appearances: the parameter ("light" or "dark") is the
// appearance while the test runs, "system" again afterwards.
class AppearanceTest : public ::testing::TestWithParam<const char *> {
protected:
  void SetUp() override {
    apply(GetParam());
    dark = std::string_view(GetParam()) == "dark";
  }
  void TearDown() override { apply("system"); }

  // "<view>-<appearance>", the file name of a picture.
  QString pictureName(const char *view) const {
    return QStringLiteral("%1-%2").arg(QString::fromLatin1(view), QString::fromLatin1(GetParam()));
  }

  bool dark = false;

private:
  static void apply(const char *appearance) {
    Theme::instance().install();
    Preferences::standard().setValue(QStringLiteral("mac.appearance"), QString::fromLatin1(appearance));
    Theme::instance().refresh();
  }
};
