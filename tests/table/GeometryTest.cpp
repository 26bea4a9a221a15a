// Width rules, the fitting pass, frozen columns, hit testing, row heights and drag rules of the
// shot table, without a display.
#include "model/Shot.h"
#include "table/ColumnStrip.h"
#include "table/ColumnWidths.h"
#include "table/PrerenderBudget.h"
#include "table/RowDragRules.h"
#include "table/RowPictureCache.h"
#include "table/RowStrip.h"
#include "table/WidthPrefs.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Every character measures 7 pt, so widths are predictable.
double fixedMeasure(const QString &text, TableFont) { return 7.0 * text.size(); }

std::unique_ptr<Shot> makeShot(const QString &number, const QString &content = {}) {
  return std::make_unique<Shot>(1, number, QString(), QString(), std::nullopt, std::nullopt, std::nullopt, content,
                                std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringList(),
                                ShotStatus::pending, std::nullopt, QDateTime::currentDateTimeUtc(), false);
}

struct ThumbCase {
  const char *name;
  double ratio;
  double defaultWidth;
  double maxWidth;
};
class ThumbLimits : public ::testing::TestWithParam<ThumbCase> {};

TEST_P(ThumbLimits, FollowTheFrameRatio) {
  ColumnWidths widths(fixedMeasure);
  widths.setRatio(GetParam().ratio);
  EXPECT_EQ(widths.defaultWidth(QStringLiteral("thumb")), GetParam().defaultWidth);
  EXPECT_EQ(widths.widthLimits(QStringLiteral("thumb")).second, GetParam().maxWidth);
  EXPECT_EQ(widths.widthLimits(QStringLiteral("thumb")).first, 72);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ThumbLimits,
                         ::testing::Values(ThumbCase{"landscape", 16.0 / 9.0, 166, 380}, ThumbCase{"portrait", 9.0 / 16.0, 69, 204},
                                           ThumbCase{"fourFive", 0.8, 88, 204}, ThumbCase{"threeFour", 0.75, 84, 204},
                                           ThumbCase{"square", 1, 104, 224}, ThumbCase{"cinema", 2.39, 215, 502}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ColumnWidths, HeadingNeedRaisesTheLowerLimitExceptForFixedColumns) {
  ColumnWidths widths(fixedMeasure);
  widths.setTitleLookup([](const QString &id) { return id == QLatin1String("col.size") ? QString(11, QLatin1Char('x')) : id; });
  // 11 × 7 = 77 + 13 = 90 > 28.
  EXPECT_EQ(widths.columnWidthRange(QStringLiteral("col.size")).first, 90);
  widths.setTitleLookup([](const QString &) { return QString(200, QLatin1Char('x')); });
  const auto range = widths.columnWidthRange(QStringLiteral("col.note"));
  EXPECT_EQ(range.first, range.second);  // a heading wider than the maximum makes upper = lower
  for (const char *id : {"num", "thumb", "content"}) EXPECT_EQ(widths.headerMinimumWidth(QString::fromLatin1(id)), 0) << id;
  EXPECT_EQ(widths.columnWidthRange(QStringLiteral("num")).first, 44);
}

TEST(ColumnWidths, KeptHeadingsFollowTheirSources) {
  ColumnWidths widths(fixedMeasure);
  int lookups = 0;
  QString language = QStringLiteral("画面景别");
  widths.setTitleLookup([&](const QString &) {
    ++lookups;
    return language;
  });
  const QString size = QStringLiteral("col.size");
  EXPECT_EQ(widths.heading(size), language);
  EXPECT_EQ(widths.columnWidthRange(size).first, 4 * 7 + 13);
  EXPECT_EQ(lookups, 1);  // asked again, answered from what was kept
  // A language switch clears the measurements; the next heading is looked up again.
  language = QStringLiteral("Shot size");
  widths.clearMeasurements();
  EXPECT_EQ(widths.heading(size), QStringLiteral("Shot size"));
  EXPECT_EQ(widths.columnWidthRange(size).first, 9 * 7 + 13);
  // A user heading replaces the default one, and giving it up brings the default back.
  widths.setArrangementTitles({{size, QStringLiteral("画幅")}});
  EXPECT_EQ(widths.heading(size), QStringLiteral("画幅"));
  widths.setArrangementTitles({});
  EXPECT_EQ(widths.heading(size), QStringLiteral("Shot size"));
  // A custom column renamed shows its new name.
  ProjectCustomColumn column{QStringLiteral("c1"), QStringLiteral("机位"), QStringLiteral("text"), std::nullopt, std::nullopt};
  widths.setCustomColumns({column});
  EXPECT_EQ(widths.heading(QStringLiteral("custom:c1")), QStringLiteral("机位"));
  column.name = QStringLiteral("A机位");
  widths.setCustomColumns({column});
  EXPECT_EQ(widths.heading(QStringLiteral("custom:c1")), QStringLiteral("A机位"));
}

TEST(ColumnWidths, ManualPreferencesScaleTheDefaultAndClamp) {
  ColumnWidths widths(fixedMeasure);
  widths.prefs().insert(QStringLiteral("content"), WidthPref::manualScale(widths.dragScale(QStringLiteral("content"), 300)));
  EXPECT_DOUBLE_EQ(*widths.prefs().value(QStringLiteral("content")).scale, 1.3636);
  EXPECT_EQ(widths.targetWidth(QStringLiteral("content")), 300);
  widths.prefs().insert(QStringLiteral("content"), WidthPref::manualScale(8));
  EXPECT_EQ(widths.targetWidth(QStringLiteral("content")), 1200);
  // Without preferences: fixed widths for lead, trail, num and content.
  widths.prefs().clear();
  EXPECT_EQ(widths.targetWidth(QStringLiteral("lead")), 42);
  EXPECT_EQ(widths.targetWidth(QStringLiteral("trail")), 16);
  EXPECT_EQ(widths.targetWidth(QStringLiteral("num")), 48);
  EXPECT_EQ(widths.targetWidth(QStringLiteral("content")), 220);
  EXPECT_EQ(widths.dragScale(QStringLiteral("col.size"), 1), 0.05);
}

TEST(ColumnWidths, AutomaticWidthsMeasureTheShots) {
  ColumnWidths widths(fixedMeasure);
  // No shots: content is 20 before clamping → 72.
  EXPECT_EQ(widths.autoWidth(QStringLiteral("content")), 72);
  auto a = makeShot(QStringLiteral("01"), QString(30, QLatin1Char('a')));
  auto b = makeShot(QStringLiteral("02"), QString(100, QLatin1Char('b')));
  widths.setShots({a.get(), b.get()});
  // 100 × 7 = 700 + 20 → capped at 360.
  EXPECT_EQ(widths.autoWidth(QStringLiteral("content")), 360);
  // Markdown content measures its rendered plain text: "**bold**" → "bold".
  a->setContent(QStringLiteral("**bold**"));
  b->setContent(QStringLiteral("x"));
  EXPECT_EQ(widths.autoWidth(QStringLiteral("content")), 72);  // 4 × 7 + 20 = 48 → lower limit
}

// Cached cell widths give exactly what a fresh measurement gives, and a changed shot is the only
// one measured again.
TEST(ColumnWidths, CachedCellsFollowChangedShots) {
  QStringList measured;
  ColumnWidths widths([&](const QString &text, TableFont f) {
    measured << text;
    return fixedMeasure(text, f);
  });
  std::vector<std::unique_ptr<Shot>> shots;
  QList<Shot *> list;
  for (int i = 0; i < 3; ++i) {
    shots.push_back(makeShot(QStringLiteral("n%1").arg(i), QStringLiteral("content %1").arg(i)));
    shots.back()->setNote(QStringLiteral("note-%1").arg(i));
    shots.back()->setTags({QStringLiteral("t%1").arg(i)});
    list << shots.back().get();
  }
  widths.setShots(list);
  const QStringList columns{QStringLiteral("num"), QStringLiteral("content"), QStringLiteral("col.note"), QStringLiteral("col.tags")};
  auto expectFresh = [&](const char *step) {
    ColumnWidths fresh(fixedMeasure);
    fresh.setShots(list);
    for (const QString &id : columns) EXPECT_EQ(widths.autoWidth(id), fresh.autoWidth(id)) << step << " " << id.toStdString();
  };
  expectFresh("first");
  measured.clear();
  for (const QString &id : columns) widths.autoWidth(id);
  EXPECT_FALSE(measured.contains(QStringLiteral("note-0")));
  EXPECT_FALSE(measured.contains(QStringLiteral("n0")));

  shots[1]->setNote(QString(40, QLatin1Char('w')));
  shots[1]->setShotNumber(QStringLiteral("n1-long-number"));
  measured.clear();
  expectFresh("changed");
  EXPECT_TRUE(measured.contains(QString(40, QLatin1Char('w'))));
  EXPECT_FALSE(measured.contains(QStringLiteral("note-0")));
  EXPECT_FALSE(measured.contains(QStringLiteral("note-2")));

  // The widest shot leaves: the column narrows back.
  const double wide = widths.autoWidth(QStringLiteral("col.note"));
  list.removeAt(1);
  shots.erase(shots.begin() + 1);
  widths.setShots(list);
  EXPECT_LT(widths.autoWidth(QStringLiteral("col.note")), wide);
  expectFresh("removed");
  list.clear();
  widths.setShots(list);
  expectFresh("none");
}

// Once a shot reaches a column's cap the shots after it are not measured, and the column still
// follows any later change exactly.
TEST(ColumnWidths, CappedColumnsFollowShotsNotYetMeasured) {
  QStringList measured;
  ColumnWidths widths([&](const QString &text, TableFont f) {
    measured << text;
    return fixedMeasure(text, f);
  });
  std::vector<std::unique_ptr<Shot>> shots;
  QList<Shot *> list;
  for (const QString &note : {QString(60, QLatin1Char('w')), QStringLiteral("short"), QStringLiteral("middle-note")}) {
    shots.push_back(makeShot(QStringLiteral("n"), QString(60, QLatin1Char('c'))));
    shots.back()->setNote(note);
    list << shots.back().get();
  }
  widths.setShots(list);
  const QStringList columns{QStringLiteral("content"), QStringLiteral("col.note")};
  auto expectFresh = [&](const char *step) {
    ColumnWidths fresh(fixedMeasure);
    fresh.setShots(list);
    for (const QString &id : columns) EXPECT_EQ(widths.autoWidth(id), fresh.autoWidth(id)) << step << " " << id.toStdString();
  };
  EXPECT_EQ(widths.autoWidth(QStringLiteral("col.note")), 360);
  EXPECT_EQ(widths.autoWidth(QStringLiteral("content")), 360);
  EXPECT_FALSE(measured.contains(QStringLiteral("middle-note")));

  shots[2]->setNote(QString(70, QLatin1Char('z')));  // never measured, now wider still
  expectFresh("unmeasured changed");
  shots[0]->setNote(QStringLiteral("x"));  // the capping shot narrows: the others decide
  shots[0]->setContent(QStringLiteral("x"));
  shots[2]->setNote(QStringLiteral("middle-note"));
  expectFresh("capping narrowed");
  EXPECT_LT(widths.autoWidth(QStringLiteral("col.note")), 360);
  EXPECT_EQ(widths.autoWidth(QStringLiteral("content")), 360);
}

// Measuring every column in one sweep gives each column the width it has measured alone, stops a
// column at its cap while the others go on, skips manual columns, and follows changed shots.
TEST(ColumnWidths, OneSweepMeasuresAsEachColumnAlone) {
  QStringList measured;
  ColumnWidths widths([&](const QString &text, TableFont f) {
    if (f != TableFont::heading && f != TableFont::label) measured << text;  // cells only
    return fixedMeasure(text, f);
  });
  std::vector<std::unique_ptr<Shot>> shots;
  QList<Shot *> list;
  struct Row {
    const char *size;
    const char *movement;
    std::optional<double> duration;
    QStringList tags;
    ShotStatus status;
  };
  const QString huge(60, QLatin1Char('m'));  // caps the movement column at the first shot
  const Row rows[] = {
      {"CU", "m", 2.5, {QStringLiteral("a")}, ShotStatus::pending},
      {"EXTREME-WIDE", "pan", std::nullopt, {}, ShotStatus::pending},
      {"MS", "tilt", 120, {QStringLiteral("night"), QStringLiteral("rain")}, ShotStatus::pending},
  };
  for (const Row &r : rows) {
    shots.push_back(makeShot(QStringLiteral("n%1").arg(shots.size()), QStringLiteral("content")));
    shots.back()->setSize(QString::fromLatin1(r.size));
    shots.back()->setMovement(shots.size() == 1 ? huge : QString::fromLatin1(r.movement));
    shots.back()->setDurationSec(r.duration);
    shots.back()->setTags(r.tags);
    shots.back()->setStatus(r.status);
    list << shots.back().get();
  }
  shots[2]->setStatus(kAllShotStatuses.back());
  const QStringList columns{QStringLiteral("num"),       QStringLiteral("content"),  QStringLiteral("col.size"),
                            QStringLiteral("col.movement"), QStringLiteral("col.duration"), QStringLiteral("col.tags"),
                            QStringLiteral("col.status"), QStringLiteral("col.note")};
  widths.prefs().insert(QStringLiteral("num"), WidthPref{});
  widths.prefs().insert(QStringLiteral("content"), WidthPref{});
  widths.prefs().insert(QStringLiteral("note"), WidthPref::manualScale(1));
  widths.setShots(list);
  auto expectAlone = [&](const char *step) {
    ColumnWidths alone(fixedMeasure);
    alone.prefs() = widths.prefs();
    alone.setShots(list);
    widths.measureColumns(columns);
    measured.clear();
    for (const QString &id : columns)
      EXPECT_EQ(widths.targetWidth(id), alone.targetWidth(id)) << step << " " << id.toStdString();
    EXPECT_TRUE(measured.isEmpty()) << step << ": measured after the sweep: " << measured.join(u',').toStdString();
  };
  measured.clear();
  widths.measureColumns(columns);
  EXPECT_FALSE(measured.contains(QStringLiteral("pan")));  // after the capping shot
  EXPECT_TRUE(measured.contains(QStringLiteral("EXTREME-WIDE")));
  expectAlone("first");

  shots[1]->setStatus(kAllShotStatuses.back());
  shots[2]->setStatus(ShotStatus::pending);
  shots[0]->setMovement(QStringLiteral("x"));  // the cap gone: the rest decide
  shots[2]->setTags({});
  expectAlone("changed");
  list.removeAt(1);
  widths.setShots(list);
  expectAlone("removed");
  list.clear();
  widths.setShots(list);
  expectAlone("none");
}

TEST(WidthPrefs, PayloadRoundTripsAndForeignDataIsRefused) {
  WidthPrefMap prefs;
  prefs.insert(QStringLiteral("content"), WidthPref::manualScale(1.3636));
  prefs.insert(QStringLiteral("dialogue"), WidthPref{});
  const auto decoded = WidthPrefs::decodePayload(WidthPrefs::encodePayload(prefs));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, prefs);
  for (const char *bad : {"", "[]", R"({"version":1,"preferences":{}})", R"({"version":2,"preferences":{"a":{"mode":"wide"}}})",
                          R"({"version":2})", "not json"})
    EXPECT_FALSE(WidthPrefs::decodePayload(QByteArray(bad))) << bad;
}

TEST(WidthPrefs, LegacyWidthsBecomeClampedScales) {
  ColumnWidths widths(fixedMeasure);
  QVariantMap legacy{{QStringLiteral("size"), 120.0}, {QStringLiteral("custom:x"), 1000.0},
                     {QStringLiteral("content"), 440}, {QStringLiteral("note"), QStringLiteral("wide")}};
  const auto prefs = WidthPrefs::fromLegacyWidths(legacy, [&](const QString &k) { return widths.defaultWidth(k); });
  EXPECT_DOUBLE_EQ(*prefs.value(QStringLiteral("size")).scale, 120.0 / 56);
  EXPECT_DOUBLE_EQ(*prefs.value(QStringLiteral("custom:x")).scale, 8);
  EXPECT_DOUBLE_EQ(*prefs.value(QStringLiteral("content")).scale, 2);
  EXPECT_FALSE(prefs.contains(QStringLiteral("note")));
}

FitInput fitInput(double available, QList<std::pair<QString, double>> columns) {
  FitInput in;
  in.available = available;
  in.columns = std::move(columns);
  return in;
}

TEST(FitColumns, LeftoverGoesToContentThenFlexibleThenTheFrame) {
  const QList<std::pair<QString, double>> cols{{QStringLiteral("lead"), 42}, {QStringLiteral("num"), 48},
                                               {QStringLiteral("content"), 220}, {QStringLiteral("trail"), 16}};
  // Content shown without preference: it takes the whole leftover, the spacer 0.
  FitInput in = fitInput(1000, cols);
  in.contentShown = true;
  FitResult r = fitColumns(in);
  EXPECT_EQ(r.widths.value(QStringLiteral("content")), 220 + 674);
  EXPECT_EQ(r.widths.value(QStringLiteral("spacer")), 0);
  EXPECT_FALSE(r.fitWidth);
  // A saved content preference (even auto): the frame shrinks to the columns.
  in.contentHasPref = true;
  r = fitColumns(in);
  EXPECT_EQ(r.widths.value(QStringLiteral("content")), 220);
  ASSERT_TRUE(r.fitWidth);
  EXPECT_EQ(*r.fitWidth, 326);
  // Content hidden, three flexible columns, 90 left: 30 each.
  FitInput hidden = fitInput(300, {{QStringLiteral("lead"), 42}, {QStringLiteral("num"), 48}, {QStringLiteral("col.a"), 40},
                                   {QStringLiteral("col.b"), 40}, {QStringLiteral("col.c"), 40}});
  hidden.flexibleIDs = {QStringLiteral("col.a"), QStringLiteral("col.b"), QStringLiteral("col.c")};
  r = fitColumns(hidden);
  for (const char *id : {"col.a", "col.b", "col.c"}) EXPECT_EQ(r.widths.value(QString::fromLatin1(id)), 70) << id;
  // The column being dragged never absorbs.
  hidden.resizedID = QStringLiteral("col.a");
  r = fitColumns(hidden);
  EXPECT_EQ(r.widths.value(QStringLiteral("col.a")), 40);
  EXPECT_EQ(r.widths.value(QStringLiteral("col.b")), 85);
}

TEST(FitColumns, HalfPointThresholds) {
  // Exactly 0.5 left goes to the spacer; 0.6 shrinks the frame; 0.4 too wide still fits.
  FitResult r = fitColumns(fitInput(100.5, {{QStringLiteral("a"), 100}}));
  EXPECT_EQ(r.widths.value(QStringLiteral("spacer")), 0.5);
  EXPECT_FALSE(r.fitWidth);
  r = fitColumns(fitInput(100.6, {{QStringLiteral("a"), 100}}));
  EXPECT_TRUE(r.fitWidth);
  r = fitColumns(fitInput(99.6, {{QStringLiteral("a"), 100}}));
  EXPECT_FALSE(r.overflow);
  r = fitColumns(fitInput(99, {{QStringLiteral("a"), 100}}));
  EXPECT_TRUE(r.overflow);
  EXPECT_EQ(r.widths.value(QStringLiteral("spacer")), 0);
}

TEST(ColumnWidths, FreezingTurnsAutomaticColumnsManual) {
  ColumnWidths widths(fixedMeasure);
  const QHash<QString, double> current{{QStringLiteral("content"), 440}, {QStringLiteral("col.size"), 60}};
  EXPECT_TRUE(widths.freezeAutoColumns(QString(), true, {QStringLiteral("size")}, current));
  EXPECT_DOUBLE_EQ(*widths.prefs().value(QStringLiteral("content")).scale, 2);
  EXPECT_FALSE(widths.prefs().contains(QStringLiteral("size")));
  // Content hidden: built-in columns without a manual preference freeze, except the dragged one.
  ColumnWidths hidden(fixedMeasure);
  EXPECT_TRUE(hidden.freezeAutoColumns(QStringLiteral("col.size"), false, {QStringLiteral("size"), QStringLiteral("note")},
                                       {{QStringLiteral("col.size"), 60}, {QStringLiteral("col.note"), 300}}));
  EXPECT_FALSE(hidden.prefs().contains(QStringLiteral("size")));
  EXPECT_DOUBLE_EQ(*hidden.prefs().value(QStringLiteral("note")).scale, 2);
}

TEST(ThumbSizing, RowHeightAndImageFollowTheColumn) {
  ThumbSizing landscape = thumbSizing(166, 16.0 / 9.0);
  EXPECT_EQ(landscape.rowHeight, 100);
  EXPECT_DOUBLE_EQ(landscape.thumb.height(), 79.875);
  EXPECT_DOUBLE_EQ(landscape.thumb.width(), 142);
  ThumbSizing portrait = thumbSizing(204, 0.5625);
  EXPECT_EQ(portrait.rowHeight, 340);
  EXPECT_DOUBLE_EQ(portrait.thumb.height(), 320);
  EXPECT_DOUBLE_EQ(portrait.thumb.width(), 180);
}

TEST(FrozenColumns, PinnedColumnsFreezeOnlyWhileTheyFit) {
  const QList<std::pair<QString, double>> cols{{QStringLiteral("lead"), 42}, {QStringLiteral("num"), 48},
                                               {QStringLiteral("content"), 700}, {QStringLiteral("col.size"), 60}};
  const QSet<QString> base{QStringLiteral("lead"), QStringLiteral("num")};
  EXPECT_EQ(frozenColumnSet(cols, {QStringLiteral("content")}, 1000), base);
  EXPECT_EQ(frozenColumnSet(cols, {QStringLiteral("content")}, 1200), base + QSet<QString>{QStringLiteral("content")});
  EXPECT_EQ(frozenColumnSet(cols, {}, 10), base);
  EXPECT_EQ(frozenColumnSet(cols, {QStringLiteral("col.hidden")}, 1000), base);
}

TEST(ColumnStrip, HitTestingFollowsTheFrozenOffset) {
  ColumnStrip strip;
  strip.setColumns({{QStringLiteral("lead"), 42}, {QStringLiteral("num"), 158}, {QStringLiteral("content"), 400},
                    {QStringLiteral("col.size"), 100}});
  EXPECT_EQ(strip.frozenWidth(), 200);
  EXPECT_EQ(strip.columnAt(10), QStringLiteral("lead"));
  EXPECT_EQ(strip.columnAt(250), QStringLiteral("content"));
  EXPECT_FALSE(strip.columnAt(700));
  // Scrolled 120 sideways: x = 150 lies over the frozen part and is looked up at 30.
  strip.setOffset(120);
  EXPECT_EQ(strip.columnAt(150), QStringLiteral("lead"));
  EXPECT_EQ(strip.columnAt(330), QStringLiteral("content"));  // 330 − 120 = 210 ≥ 200: not frozen
  EXPECT_EQ(strip.visibleX(QStringLiteral("num")), 162);
  EXPECT_EQ(strip.visibleX(QStringLiteral("content")), 200);
}

TEST(RowStrip, RowsOfVaryingHeight) {
  RowStrip rows;
  rows.setHeights({100, 57, 360, 100});
  EXPECT_EQ(rows.totalHeight(), 617);
  EXPECT_EQ(rows.top(2), 157);
  EXPECT_EQ(rows.rowAt(0), 0);
  EXPECT_EQ(rows.rowAt(156.9), 1);
  EXPECT_EQ(rows.rowAt(157), 2);
  EXPECT_EQ(rows.rowAt(617), -1);
  EXPECT_EQ(rows.rowAt(-1), -1);
  rows.setHeight(1, 74);
  EXPECT_EQ(rows.top(3), 534);
  EXPECT_EQ(rows.dropSlotAt(10), 0);
  EXPECT_EQ(rows.dropSlotAt(90), 1);
  EXPECT_EQ(rows.dropSlotAt(10000), 4);
}

// A long strip changed row by row answers as the plain running sums of its heights do: tops,
// the row under a y (rows of no height skipped, as the last of equal tops is taken), the total;
// and a row taken through fractional heights and back leaves every top exact.
TEST(RowStrip, ManyRowsChangedOneByOneMatchRunningSums) {
  QList<double> heights;
  for (int i = 0; i < 1037; ++i) heights << (i % 97 == 5 ? 0.0 : 74.0);
  RowStrip rows;
  rows.setHeights(heights);
  const auto expectMatches = [&](const char *when) {
    SCOPED_TRACE(when);
    double sum = 0;
    int wrong = 0;
    for (int row = 0; row < heights.size(); ++row) {
      if (rows.top(row) != sum) ++wrong;
      // A y inside the row, and its top (a row of no height yields to the next one at that top).
      if (heights[row] > 0 && rows.rowAt(sum + heights[row] / 2) != row) ++wrong;
      if (heights[row] > 0 && rows.rowAt(sum) != row) ++wrong;
      sum += heights[row];
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(rows.totalHeight(), sum);
    EXPECT_EQ(rows.top(int(heights.size()) + 5), sum);
    EXPECT_EQ(rows.rowAt(sum - 0.5), int(heights.size()) - 1);
    EXPECT_EQ(rows.rowAt(sum), -1);
  };
  expectMatches("as set");
  const struct {
    int row;
    double height;
  } changes[] = {{0, 360}, {1036, 17}, {511, 0}, {512, 130}, {1023, 91}, {1024, 57}, {5, 74}, {300, 255}};
  for (const auto &c : changes) {
    heights[c.row] = c.height;
    rows.setHeight(c.row, c.height);
  }
  expectMatches("changed row by row");
  for (double h = 74; h < 137; h += 6.3) rows.setHeight(700, h);
  rows.setHeight(700, 137);
  heights[700] = 137;
  expectMatches("after a row's motion");
}

TEST(RowHeightCache, HeightsFromMeasuredTextAndFingerprints) {
  RowHeightCache cache;
  const QUuid id = QUuid::createUuid();
  double measured = 40;
  auto measure = [&](const WrappedCell &) { return measured; };
  const QList<WrappedCell> cells{{QStringLiteral("content"), QStringLiteral("text"), 200}};
  EXPECT_EQ(cache.rowHeight(id, cells, 50, 0, measure), 57);
  measured = 40.2;  // same fingerprint: not measured again
  EXPECT_EQ(cache.rowHeight(id, cells, 50, 0, measure), 57);
  EXPECT_EQ(cache.measuredCount(), 1);
  const QList<WrappedCell> wider{{QStringLiteral("content"), QStringLiteral("text"), 201}};
  EXPECT_EQ(cache.rowHeight(id, wider, 50, 0, measure), 58);
  // An open editor 120 high makes the row 137; the cap is 360 unless the base is higher.
  EXPECT_EQ(cache.rowHeight(id, wider, 50, 120, measure), 137);
  EXPECT_EQ(RowHeightCache::heightFor({400}, 50), 360);
  EXPECT_EQ(RowHeightCache::heightFor({400}, 380), 380);
  EXPECT_EQ(RowHeightCache::heightFor({}, 74), 74);
  // Cells narrower than 4 points are not measured.
  const QUuid other = QUuid::createUuid();
  EXPECT_EQ(cache.rowHeight(other, {{QStringLiteral("content"), QStringLiteral("x"), 3}}, 74, 0, measure), 74);
  cache.keepOnly({id});
  EXPECT_EQ(cache.size(), 1);
}

TEST(RowDragRules, DropIndicesAndRefusals) {
  EXPECT_TRUE(RowDragRules::canDragRows(true, false, false));
  EXPECT_FALSE(RowDragRules::canDragRows(true, true, false));   // filtered or re-sorted
  EXPECT_FALSE(RowDragRules::canDragRows(true, false, true));   // manage mode
  EXPECT_FALSE(RowDragRules::canDragRows(false, false, false)); // no edit right
  EXPECT_EQ(RowDragRules::destinationIndex(2, 5, 8), 4);
  EXPECT_FALSE(RowDragRules::destinationIndex(2, 2, 8));
  EXPECT_FALSE(RowDragRules::destinationIndex(2, 3, 8));
  EXPECT_EQ(RowDragRules::destinationIndex(5, 0, 8), 0);
  EXPECT_EQ(RowDragRules::destinationIndex(0, 8, 8), 7);
  EXPECT_FALSE(RowDragRules::destinationIndex(8, 0, 8));
  EXPECT_FALSE(RowDragRules::destinationIndex(0, 9, 8));
}

TEST(RowDragRules, ColumnReorderKeepsPinGroups) {
  const QStringList ids{QStringLiteral("lead"), QStringLiteral("num"), QStringLiteral("content"), QStringLiteral("thumb"),
                        QStringLiteral("col.size"), QStringLiteral("custom:x"), QStringLiteral("trail")};
  EXPECT_TRUE(RowDragRules::canReorderColumn(ids, 3, 5, {}));
  EXPECT_TRUE(RowDragRules::canReorderColumn(ids, 3, -1, {}));
  EXPECT_FALSE(RowDragRules::canReorderColumn(ids, 1, 3, {}));   // num never moves
  EXPECT_FALSE(RowDragRules::canReorderColumn(ids, 3, 6, {}));   // nor across trail
  EXPECT_FALSE(RowDragRules::canReorderColumn(ids, 2, 3, {QStringLiteral("content")}));
  EXPECT_TRUE(RowDragRules::canReorderColumn(ids, 2, 3, {QStringLiteral("content"), QStringLiteral("thumb")}));
}

TEST(RowDragRules, AutoscrollSpeedNearTheEdges) {
  EXPECT_NEAR(RowDragRules::autoscrollSpeed(100 + 55, 100, 600), -(1160.0 / 56 / 56 + 40), 0.01);
  EXPECT_EQ(RowDragRules::autoscrollSpeed(100, 100, 600), -1200);
  EXPECT_EQ(RowDragRules::autoscrollSpeed(600, 100, 600), 1200);
  EXPECT_EQ(RowDragRules::autoscrollSpeed(350, 100, 600), 0);
  EXPECT_EQ(RowDragRules::autoscrollSpeed(100 - 60, 100, 600), 0);
}

// Drawn rows leave the cache least recently used first, within the byte bound; a row pushed out
// lends its memory to the next row of its size only when nothing else still holds it.
TEST(RowPictureCache, EvictsLeastRecentlyUsedAndRecyclesOnlyUnheldPictures) {
  RowPictureCache cache(3 * 100);  // KiB: three rows of 160 × 160
  const QSize size(160, 160);      // 100 KiB at 4 bytes a pixel
  auto row = [&](QRgb colour) {
    QPixmap p(size);
    p.fill(QColor::fromRgb(colour));
    return p;
  };
  cache.insert(QStringLiteral("a"), row(0xff0000));
  cache.insert(QStringLiteral("b"), row(0x00ff00));
  QPixmap held = row(0x0000ff);
  cache.insert(QStringLiteral("c"), held);
  ASSERT_TRUE(cache.object(QStringLiteral("a")));  // now the most recent
  cache.insert(QStringLiteral("d"), row(0xffffff));
  EXPECT_FALSE(cache.contains(QStringLiteral("b")));
  EXPECT_TRUE(cache.contains(QStringLiteral("a")));
  EXPECT_TRUE(cache.contains(QStringLiteral("c")));
  // "b" was held by nobody: its memory comes back for a row of its size, and only once.
  const QPixmap spare = cache.blank(size);
  EXPECT_EQ(spare.toImage().pixel(0, 0), QColor(0x00ff00).rgb());
  EXPECT_NE(cache.blank(size).cacheKey(), spare.cacheKey());
  // "c" is still held outside: pushed out, it is not handed out again.
  cache.insert(QStringLiteral("e"), row(0x808080));
  cache.insert(QStringLiteral("f"), row(0x404040));
  EXPECT_FALSE(cache.contains(QStringLiteral("c")));
  for (int i = 0; i < 4; ++i) EXPECT_NE(cache.blank(size).cacheKey(), held.cacheKey());
  EXPECT_EQ(cache.blank(QSize(10, 10)).size(), QSize(10, 10));
  cache.clear();
  EXPECT_FALSE(cache.object(QStringLiteral("a")));
}

// A cleared cache lets go of its rows, its spares and what was made ahead (their memory given back
// on the worker) and leaves a picture still held outside whole.
TEST(RowPictureCache, ClearingEmptiesTheCacheAndLeavesHeldPicturesWhole) {
  RowPictureCache cache(10 * 100);
  const QSize size(160, 160);  // 100 KiB
  QPixmap held(size);
  held.fill(Qt::blue);
  cache.insert(QStringLiteral("held"), held);
  for (const char *key : {"a", "b", "c"}) cache.insert(QString::fromLatin1(key), cache.blank(size));
  cache.waitForStock();
  ASSERT_GT(cache.stockKiB(), 0);
  cache.clear();
  EXPECT_EQ(cache.kib(), 0);
  EXPECT_EQ(cache.stockKiB(), 0);
  for (const char *key : {"held", "a", "b", "c"}) EXPECT_FALSE(cache.contains(QString::fromLatin1(key))) << key;
  EXPECT_EQ(held.toImage().pixel(0, 0), QColor(Qt::blue).rgb());
  QPixmap again = cache.blank(size);
  again.fill(Qt::green);
  cache.insert(QStringLiteral("again"), again);
  ASSERT_TRUE(cache.object(QStringLiteral("again")));
  EXPECT_EQ(cache.object(QStringLiteral("again"))->toImage().pixel(0, 0), QColor(Qt::green).rgb());
}

// While the cache has room, pictures of a size asked for are made ahead on a worker: each handed
// out once, never past the bound with the rows kept, and dropped once rows start to leave.
TEST(RowPictureCache, MakesPicturesAheadWithinTheBoundAndHandsEachOutOnce) {
  const QSize size(160, 160);  // 100 KiB
  {
    RowPictureCache cache(10 * 100);
    cache.blank(size);
    cache.waitForStock();
    EXPECT_EQ(cache.stockKiB(), 6 * 100);
    QPixmap a = cache.blank(size), b = cache.blank(size);
    ASSERT_EQ(a.size(), size);
    ASSERT_EQ(b.size(), size);
    a.fill(Qt::red);
    b.fill(Qt::green);
    EXPECT_EQ(a.toImage().pixel(5, 5), QColor(Qt::red).rgb());
    cache.waitForStock();
    for (const char *key : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"})
      cache.insert(QString::fromLatin1(key), QPixmap(size));
    EXPECT_EQ(cache.stockKiB(), 0);  // full: rows pushed out lend their memory instead
    cache.blank(size);
    cache.waitForStock();
    EXPECT_EQ(cache.stockKiB(), 0);
  }
  {
    RowPictureCache cache(4 * 100);
    for (const char *key : {"a", "b", "c"}) cache.insert(QString::fromLatin1(key), QPixmap(size));
    cache.blank(size);
    cache.waitForStock();
    EXPECT_EQ(cache.stockKiB(), 100);  // only the room left
    cache.clear();
    EXPECT_EQ(cache.stockKiB(), 0);
  }
  {
    auto gone = std::make_unique<RowPictureCache>(10 * 100);
    gone->blank(size);
    gone.reset();  // its pictures still being made are let go
    RowPictureCache cache(10 * 100);
    cache.blank(QSize(8, 8));
    cache.waitForStock();
    EXPECT_EQ(cache.stockKiB(), 6 * 1);
  }
}

// The rows about to be drawn get a picture each, made ahead, counting what is made already and
// the spares of their size, within the bound.
TEST(RowPictureCache, PreparesAPicturePerRowAboutToBeDrawn) {
  const QSize row(160, 160), tall(160, 320);  // 100 and 200 KiB
  RowPictureCache cache(20 * 100);
  const QList<QSize> screen{row, row, row, row, row, row, row, row, row, tall, tall, QSize()};
  cache.prepare(screen);
  cache.waitForStock();
  EXPECT_EQ(cache.stockKiB(), 9 * 100 + 2 * 200);
  cache.prepare(screen);  // asked again before the paint: nothing more
  cache.waitForStock();
  EXPECT_EQ(cache.stockKiB(), 9 * 100 + 2 * 200);
  for (int i = 0; i < 9; ++i) {
    bool cleared = false;
    const QPixmap made = cache.blank(row, &cleared);
    EXPECT_EQ(made.size(), row);
    EXPECT_TRUE(cleared);  // drawn into without clearing it first
    EXPECT_EQ(made.toImage().pixel(80, 80), 0u);
  }
  cache.waitForStock();  // handing them out asks for the usual few again
  EXPECT_EQ(cache.stockKiB(), 6 * 100 + 2 * 200);

  RowPictureCache full(5 * 100);
  for (const char *key : {"a", "b", "c", "d"}) full.insert(QString::fromLatin1(key), QPixmap(row));
  full.prepare({row, row, row});
  full.waitForStock();
  EXPECT_EQ(full.stockKiB(), 100);  // only the room left
  bool cleared = true;
  full.blank(tall, &cleared);  // a new picture is not cleared
  EXPECT_FALSE(cleared);
}

// The bound follows the rows' size on screen: a few screens of rows, never below 8 or above 48 MiB;
// lowered, it lets the least recently used rows go at once.
TEST(RowPictureCache, BoundFollowsTheScreenAndShrinksAtOnce) {
  EXPECT_EQ(RowPictureCache::boundFor(880, 562, 1), qint64(std::ceil(880.0 * 562 * 4 / 1024 * 6)));
  EXPECT_EQ(RowPictureCache::boundFor(1200, 900, 2), 48 * 1024);
  EXPECT_EQ(RowPictureCache::boundFor(300, 200, 1), 8 * 1024);
  EXPECT_EQ(RowPictureCache::boundFor(0, 0, 1), 8 * 1024);

  RowPictureCache cache(4 * 100);
  for (const char *key : {"a", "b", "c", "d"}) cache.insert(QString::fromLatin1(key), QPixmap(160, 160));
  ASSERT_TRUE(cache.object(QStringLiteral("a")));
  cache.setMaxKiB(2 * 100);
  EXPECT_EQ(cache.kib(), 200);
  EXPECT_TRUE(cache.contains(QStringLiteral("a")));
  EXPECT_TRUE(cache.contains(QStringLiteral("d")));
  EXPECT_FALSE(cache.contains(QStringLiteral("b")));
  EXPECT_FALSE(cache.contains(QStringLiteral("c")));
}

}  // namespace

// An idle turn starts a row only when it fits the budget by the recent cost of rows, the first row
// of the turn too; one slow row does not stop the drawing ahead, and rows dearer than the budget
// are still drawn, one every other turn.
TEST(PrerenderBudget, StartsARowOnlyWhenItFits) {
  PrerenderBudget budget(4, 2);
  EXPECT_TRUE(budget.fits(0));
  EXPECT_TRUE(budget.fits(2));
  EXPECT_FALSE(budget.fits(2.5));
  for (int i = 0; i < 20; ++i) budget.drew(1);
  EXPECT_TRUE(budget.fits(2.9));
  budget.drew(12);  // one slow row
  EXPECT_TRUE(budget.fits(0));
  for (int i = 0; i < 20; ++i) budget.drew(6);  // a stretch of rows dearer than the budget
  EXPECT_FALSE(budget.fits(0));
  budget.turnEnded(false);
  EXPECT_TRUE(budget.fits(0));
  budget.drew(6);
  budget.turnEnded(true);
  EXPECT_FALSE(budget.fits(0));
}
