/*
 * Renders the widget gallery in light and dark, with and without overlays, saves each picture as a
 * PNG and checks that it has content and the right brightness. The same pages go through the
 * accessibility audit, for findings on the rendered page and for focus rings.
 */
#include "AccessibilityAudit.h"
#include "BuildPaths.h"
#include "ui/gallery/GalleryWindow.h"

#include <QDir>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Stats {
  int distinctColors = 0;
  double meanLightness = 0;
};

// Samples every third pixel both ways, which is enough for an average and a rough colour count. An
// image without pixels gives a mean of 0 instead of dividing by zero.
Stats measure(const QImage &image) {
  QSet<QRgb> colors;
  double sum = 0;
  int count = 0;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) {
      const QRgb px = image.pixel(x, y);
      colors.insert(px);
      sum += qGray(px);
      ++count;
    }
  }
  return {int(colors.size()), count ? sum / count : 0};
}

TEST(Gallery, RendersBothAppearancesToPng) {
  const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  ASSERT_TRUE(QDir().mkpath(dir));
  // Indexed by dark first, then overlays.
  double lightness[2][2] = {};
  for (bool dark : {false, true}) {
    for (bool overlays : {false, true}) {
      QStringList nameless;
      // The callback gets the live page, so the audit runs on widgets, not on the finished image.
      const QImage image = Gallery::render(dark, overlays, [&](QWidget &page) { nameless = AccessibilityAudit::findings(&page); });
      ASSERT_FALSE(image.isNull());
      EXPECT_GT(image.width(), 600);
      EXPECT_GT(image.height(), 600);
      const QString name = QStringLiteral("%1/ui-gallery-%2%3.png")
                               .arg(dir, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                    overlays ? QStringLiteral("-overlays") : QString());
      EXPECT_TRUE(image.save(name)) << qPrintable(name);
      EXPECT_TRUE(nameless.isEmpty()) << qPrintable(name) << ":\n" << qPrintable(nameless.join(QLatin1Char('\n')));
      const Stats stats = measure(image);
      EXPECT_GT(stats.distinctColors, 200) << qPrintable(name);  // not blank: text, fills, shadows
      lightness[dark][overlays] = stats.meanLightness;
    }
  }
  EXPECT_GT(lightness[false][false], 180);
  EXPECT_LT(lightness[true][false], 80);
  // With overlays only the order of the two is checked, not fixed limits.
  EXPECT_GT(lightness[false][true], lightness[true][true]);
}

}  // namespace

namespace {

// Every control of the kit that Tab reaches draws the theme's focus ring.
TEST(Gallery, EveryFocusableKitControlShowsTheFocusRing) {
  // Set before the page is built, so its widgets start out in the light appearance.
  Gallery::applyAppearance(false);
  const std::unique_ptr<QWidget> page = Gallery::buildComponentsPage();
  page->resize(1400, 1000);
  page->show();
  QTest::qWaitForWindowExposed(page.get());
  const QStringList findings = AccessibilityAudit::focusRingFindings(page.get());
  EXPECT_TRUE(findings.isEmpty()) << qPrintable(findings.join(QLatin1Char('\n')));
}

}  // namespace
