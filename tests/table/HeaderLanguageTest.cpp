// Column headers are measured again when the interface language changes under an open table: a
// header that grows in the new language (景别 → 샷 크기) is never left clipped.
#include "TableTestSupport.h"

#include "platform/LanguagePreferences.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace tabletest;

namespace {

struct LanguageGuard {
  ~LanguageGuard() {
    // Back to the interface every other test reads (its keys, no translator).
    LanguagePreferences::shared().setSelection(AppLanguage::simplified);
    LanguagePreferences::shared().applyTranslations();
  }
};

void switchTo(AppLanguage language) {
  LanguagePreferences::shared().setSelection(language);
  LanguagePreferences::shared().applyTranslations();
}

TEST(HeaderLanguage, HeadersFitAfterEverySwitch) {
  LanguageGuard guard;
  switchTo(AppLanguage::simplified);
  TableFixture f(6, QSize(1400, 500));
  f.columns = {ShotColumn::size, ShotColumn::movement, ShotColumn::focalLength, ShotColumn::status, ShotColumn::note};
  f.apply();
  f.settle();
  const QStringList ids{QStringLiteral("col.size"), QStringLiteral("col.movement"), QStringLiteral("col.focalLength"),
                        QStringLiteral("col.status"), QStringLiteral("col.note")};
  for (AppLanguage language : {AppLanguage::korean, AppLanguage::english, AppLanguage::japanese, AppLanguage::simplified}) {
    switchTo(language);
    f.settle();
    for (const QString &id : ids) {
      const auto column = f.view->columnStrip().column(id);
      ASSERT_TRUE(column.has_value()) << id.toStdString();
      EXPECT_GE(column->width, f.view->columnWidths().headerMinimumWidth(id))
          << id.toStdString() << " in " << rawValue(language).toStdString();
    }
  }
}

}  // namespace
