#pragma once

#include "Pictures.h"
#include "platform/Preferences.h"
#include "ui/Theme.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <string_view>

// A view's picture once its windows are still (see Pictures::settle), saved under
// build/screenshots/ with its colour count.
inline Pictures::Picture takePicture(QWidget &view, const QString &name) { return Pictures::take(view, name); }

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

  // `widget` shown and still, saved as "<name>-<appearance>"; every label it shows is drawn.
  QImage drawnPicture(QWidget &widget, const QString &name) {
    widget.show();
    EXPECT_TRUE(Pictures::settle()) << qPrintable(name);
    const QImage image = widget.grab().toImage();
    EXPECT_TRUE(Pictures::save(image, QStringLiteral("%1-%2").arg(name, QString::fromLatin1(GetParam()))).saved);
    const QStringList blank = Pictures::blankTexts(widget, image);
    EXPECT_TRUE(blank.isEmpty()) << qPrintable(name) << ": " << qPrintable(blank.join(QLatin1Char('|')));
    return image;
  }

  bool dark = false;

private:
  static void apply(const char *appearance) {
    Theme::instance().install();
    Preferences::standard().setValue(QStringLiteral("mac.appearance"), QString::fromLatin1(appearance));
    Theme::instance().refresh();
  }
};
