// Automatic column widths measured with the table's own fonts: whatever the table keeps between
// passes (texts measured once, translated values looked up once, shots watched after the first
// drawing) gives exactly what measuring every cell afresh gives, through edits and saves.
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "table/ColumnWidths.h"
#include "table/ShotTableStyle.h"
#include "table/TableCellText.h"
#include "table/TextWidthCache.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

double freshMeasure(const QString &text, TableFont font) {
  return std::ceil(QFontMetricsF(ShotTableStyle::font(font)).horizontalAdvance(text));
}

const QString kText = QStringLiteral("5d0c1b7e-4a53-4d39-9a8e-2b6f0a1c9e11");
const QString kSelect = QStringLiteral("8f3e2a10-7c4b-4e0f-b1d2-6a9c3e5f7b20");

QList<ProjectCustomColumn> customColumns() {
  ProjectCustomColumn text{kText, QStringLiteral("机位备注"), QStringLiteral("text"), std::nullopt, std::nullopt};
  ProjectCustomColumn select{kSelect, QStringLiteral("天气"), QStringLiteral("select"), std::nullopt,
                             QList<ProjectCustomColumn::Option>{{QStringLiteral("a"), QStringLiteral("晴 ☀️"), QStringLiteral("red")},
                                                                {QStringLiteral("b"), QStringLiteral("Thunderstorm"), QStringLiteral("blue")}}};
  return {text, select};
}

const QStringList kColumns{QStringLiteral("num"),
                           QStringLiteral("content"),
                           QStringLiteral("col.size"),
                           QStringLiteral("col.movement"),
                           QStringLiteral("col.focalLength"),
                           QStringLiteral("col.shootingTime"),
                           QStringLiteral("col.shootingScene"),
                           QStringLiteral("col.duration"),
                           QStringLiteral("col.status"),
                           QStringLiteral("col.tags"),
                           QStringLiteral("col.dialogue"),
                           QStringLiteral("col.note"),
                           QStringLiteral("col.takeNote"),
                           QStringLiteral("custom:") + kText,
                           QStringLiteral("custom:") + kSelect};

// Texts of many scripts and shapes: CJK with its punctuation, emoji sequences and flags,
// ligatures and kerning pairs, right-to-left and combining marks, markdown, long lines.
const QStringList kTexts{QStringLiteral("清晨，女主角推开窗，阳光洒进房间。"),
                         QStringLiteral("👨‍👩‍👧‍👦 全家福 🇨🇳🇫🇷"),
                         QStringLiteral("Wide shot: AVATAR ﬁnal To Wa"),
                         QStringLiteral("مرحبا بالعالم 123"),
                         QStringLiteral("नमस्ते दुनिया"),
                         QStringLiteral("Cafe\u0301 e\u0300\u0301 n\u0303"),
                         QStringLiteral("**特写**：*缓慢* 推进"),
                         QStringLiteral("“台词第 1234 句。”"),
                         QStringLiteral("“台词第 777 句。”"),
                         QString(),
                         QStringLiteral("- 人物入画\n- 停顿\n- 抬头看向镜头")};
const QString kLong = QStringLiteral("长").repeated(40);  // past every cap; one shot only

struct StoreShots {
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  QList<Shot *> shots;
  ModelContext &context() { return store->mainContext(); }

  explicit StoreShots(int count = 300) {
    Project *project = context().insert(std::make_unique<Project>(QStringLiteral("宽度"), ProjectType::ad,
                                                                  ProjectOrientation::landscape, QStringLiteral("客户"),
                                                                  std::nullopt, QDateTime::currentDateTimeUtc()));
    const QStringList sizes{QStringLiteral("特写"), QStringLiteral("中景"), QStringLiteral("超大特写 XL"), QString()};
    const QStringList movements{QStringLiteral("推"), QStringLiteral("固定"), QStringLiteral("手持跟拍 🎥")};
    for (int i = 0; i < count; ++i) {
      const QString text = i == 11 ? kLong : kTexts[i % kTexts.size()];
      const auto optional = [&](int k) { return text.isEmpty() || i % k == 0 ? std::nullopt : std::optional<QString>(text); };
      auto shot = std::make_unique<Shot>(
          i + 1, i % 50 == 7 ? QStringLiteral("12A-补拍") : QString::asprintf("%03d", i + 1), sizes[i % sizes.size()],
          movements[i % movements.size()], i % 4 ? std::optional<QString>(QStringLiteral("%1mm").arg(14 + i % 70)) : std::nullopt,
          i % 5 ? std::optional<QString>(i % 2 ? QStringLiteral("清晨") : QStringLiteral(" 夜 ")) : std::nullopt, optional(3),
          text, optional(2), i % 6 ? std::optional<double>(0.5 * (i % 23)) : std::nullopt, optional(5), optional(7),
          i % 3 ? QStringList{QStringLiteral("外景"), QStringLiteral("🌙 夜戏")} : QStringList(), kAllShotStatuses[i % 4],
          std::nullopt, QDateTime::currentDateTimeUtc(), false);
      Shot *raw = context().insert(std::move(shot));
      raw->setProject(project);
      QMap<QString, QString> custom;
      if (!text.isEmpty()) custom.insert(kText, text.left(12 + i % 9));
      if (i % 4) custom.insert(kSelect, i % 8 == 1 ? QStringLiteral("b") : QStringLiteral("a"));
      raw->setCustomFields(custom);
      shots << raw;
    }
    context().save();
  }
};

void configure(ColumnWidths &widths, const QList<Shot *> &shots) {
  widths.setShots(shots);
  widths.setCustomColumns(customColumns());
  widths.prefs().insert(QStringLiteral("content"), WidthPref{});  // automatic: content is measured too
}

void expectFresh(const ColumnWidths &kept, const QList<Shot *> &shots, const char *step) {
  ColumnWidths fresh(freshMeasure);
  configure(fresh, shots);
  for (const QString &id : kColumns)
    EXPECT_EQ(kept.targetWidth(id), fresh.targetWidth(id)) << step << ": " << id.toStdString();
}

TEST(ColumnWidthsWithFonts, KeptMeasurementsMatchFreshOnesThroughEditsAndSaves) {
  StoreShots fixture;
  ColumnWidths widths([](const QString &text, TableFont f) { return ShotTableStyle::measureTextWidth(text, f); });
  configure(widths, fixture.shots);
  expectFresh(widths, fixture.shots, "first");
  EXPECT_EQ(widths.targetWidth(QStringLiteral("col.dialogue")), 360);

  // Edits in the same turn as the first measuring, before the shots are watched: the long text
  // goes, and the column's width comes from the varied texts.
  Shot *widest = fixture.shots[11];
  widest->setDialogue(QStringLiteral("短"));
  widest->setNote(QStringLiteral("短"));
  widest->setContent(QStringLiteral("短"));
  fixture.shots[3]->setSize(QStringLiteral("大远景 ⛰️ extreme wide"));
  fixture.shots[4]->setFocalLength(QStringLiteral("24-70mm f/2.8 🔭"));
  expectFresh(widths, fixture.shots, "edited before watching");
  const double dialogue = widths.targetWidth(QStringLiteral("col.dialogue"));
  EXPECT_GT(dialogue, widths.columnWidthRange(QStringLiteral("col.dialogue")).first);
  EXPECT_LT(dialogue, 360);

  // Once the shots are watched, and after a save.
  QCoreApplication::processEvents();
  fixture.shots[5]->setMovement(QStringLiteral("摇"));
  fixture.shots[6]->setDurationSec(123.25);
  fixture.shots[7]->setTags({QStringLiteral("🇯🇵 东京"), QStringLiteral("夜")});
  expectFresh(widths, fixture.shots, "edited while watched");
  fixture.context().save();
  fixture.shots[3]->setSize(QStringLiteral("特写"));
  expectFresh(widths, fixture.shots, "after a save");

  // A smaller list, then shots of no store beside them.
  QList<Shot *> fewer = fixture.shots.mid(0, 40);
  widths.setShots(fewer);
  expectFresh(widths, fewer, "fewer shots");
  auto loose = std::make_unique<Shot>(1, QStringLiteral("X1"), QStringLiteral("近景"), QString(), std::nullopt, std::nullopt,
                                      std::nullopt, QString(), QStringLiteral("松散的台词 🎬 with a much longer line"),
                                      std::nullopt, std::nullopt, std::nullopt, QStringList(), ShotStatus::shot, std::nullopt,
                                      QDateTime::currentDateTimeUtc(), false);
  fewer << loose.get();
  widths.setShots(fewer);
  expectFresh(widths, fewer, "mixed with a shot of no store");
  loose->setDialogue(QStringLiteral("短"));
  expectFresh(widths, fewer, "that shot edited");
}

// Free texts measured in the order of their estimates give the widest measure, whatever the
// scripts, kerning and edits; and most texts of a long column are never measured.
TEST(ColumnWidthsWithFonts, EstimatesFindTheWidestMeasure) {
  StoreShots fixture;
  const auto estimate = [](const QString &text, TableFont f) { return ShotTableStyle::estimateTextWidth(text, f); };
  ColumnWidths widths(freshMeasure, estimate);
  configure(widths, fixture.shots);
  expectFresh(widths, fixture.shots, "with the long text");
  fixture.shots[11]->setDialogue(QStringLiteral("短"));
  fixture.shots[11]->setNote(QStringLiteral("短"));
  expectFresh(widths, fixture.shots, "edited");
  QCoreApplication::processEvents();
  // Kerned Latin whose estimate passes a CJK line that measures wider, and the reverse.
  fixture.shots[20]->setDialogue(QStringLiteral("AVAVAVAVAVAV To Wa Ty"));
  fixture.shots[21]->setDialogue(QStringLiteral("清晨女主角推开窗阳光"));
  fixture.shots[22]->setTakeNote(QStringLiteral("WAVE AVOW TAVT"));
  expectFresh(widths, fixture.shots, "kerned");

  std::vector<std::unique_ptr<Shot>> owned;
  QList<Shot *> lines;
  for (int i = 0; i < 2000; ++i) {
    owned.push_back(std::make_unique<Shot>(i + 1, QString::number(i + 1), QString(), QString(), std::nullopt, std::nullopt,
                                           std::nullopt, QString(), QStringLiteral("台词").repeated(1 + i % 12) + QString::number(i),
                                           std::nullopt, std::nullopt, std::nullopt, QStringList(), ShotStatus::pending,
                                           std::nullopt, QDateTime::currentDateTimeUtc(), false));
    lines << owned.back().get();
  }
  int measuredTexts = 0;
  ColumnWidths counted([&measuredTexts](const QString &text, TableFont f) { ++measuredTexts; return freshMeasure(text, f); }, estimate);
  counted.setShots(lines);
  ColumnWidths fresh(freshMeasure);
  fresh.setShots(lines);
  EXPECT_EQ(counted.targetWidth(QStringLiteral("col.dialogue")), fresh.targetWidth(QStringLiteral("col.dialogue")));
  EXPECT_LT(measuredTexts, 2000 / 8);
}

// Changes in the turn of the first measuring, before the shots are watched: a save or an edit of
// anything but the shots keeps what was measured (no second layout); an edited shot alone is
// measured again.
TEST(ColumnWidthsWithFonts, ChangesBeforeWatchingDropOnlyTheChangedShots) {
  StoreShots fixture;
  ColumnWidths widths(freshMeasure);
  configure(widths, fixture.shots);
  int relayouts = 0;
  widths.setOnCellsChanged([&relayouts] { ++relayouts; });
  EXPECT_EQ(widths.targetWidth(QStringLiteral("col.dialogue")), 360);

  fixture.shots.first()->project()->setName(QStringLiteral("改名"));
  fixture.context().save();
  QCoreApplication::processEvents();
  EXPECT_EQ(relayouts, 0);
  expectFresh(widths, fixture.shots, "project saved");

  ColumnWidths again(freshMeasure);
  configure(again, fixture.shots);
  int againRelayouts = 0;
  again.setOnCellsChanged([&againRelayouts] { ++againRelayouts; });
  EXPECT_EQ(again.targetWidth(QStringLiteral("col.dialogue")), 360);
  fixture.shots[11]->setDialogue(QStringLiteral("短"));
  fixture.context().save();
  QCoreApplication::processEvents();
  EXPECT_EQ(againRelayouts, 1);
  EXPECT_LT(again.targetWidth(QStringLiteral("col.dialogue")), 360);
  expectFresh(again, fixture.shots, "shot edited");
}

// A list longer than two watching slices, configured, its first slice waiting to be run by hand.
struct SlicedWatch {
  StoreShots fixture{2 * int(ColumnWidths::kWatchSlice) + 300};
  ColumnWidths widths{freshMeasure};
  std::function<void()> afterDrawing;
  int relayouts = 0;

  SlicedWatch() {
    widths.setWatchScheduler([this](std::function<void()> work) { afterDrawing = std::move(work); });
    configure(widths, fixture.shots);
    widths.setOnCellsChanged([this] { ++relayouts; });
  }
};

// The shots of a long list are connected a slice per turn once the table is drawn: a shot edited
// before its slice is measured again when the last slice is in, with no layout asking meanwhile.
TEST(ColumnWidthsWithFonts, ShotsWatchedASlicePerTurnMissNoEdit) {
  SlicedWatch watch;
  auto &[fixture, widths, afterDrawing, relayouts] = watch;
  EXPECT_EQ(widths.targetWidth(QStringLiteral("col.dialogue")), 360);
  ASSERT_TRUE(afterDrawing);
  afterDrawing();  // the first slice
  fixture.shots.last()->setDialogue(QStringLiteral("短"));  // in the last slice
  fixture.shots[11]->setDialogue(QStringLiteral("短"));     // the widest, watched already
  QElapsedTimer waited;
  waited.start();
  while (relayouts < 2 && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(relayouts, 2);  // at once for the watched shot, with the last slice for the other
  expectFresh(widths, fixture.shots, "watched in slices");
}

// The list reordered between two slices: the slices go on over the new order from its start, so
// every shot ends up watched and an edit of any of them, later, is seen at once.
TEST(ColumnWidthsWithFonts, ShotsReorderedBetweenSlicesAreAllWatched) {
  SlicedWatch watch;
  auto &[fixture, widths, afterDrawing, relayouts] = watch;
  EXPECT_EQ(widths.targetWidth(QStringLiteral("col.dialogue")), 360);
  ASSERT_TRUE(afterDrawing);
  afterDrawing();  // the first slice, from the head of the list
  QList<Shot *> reversed(fixture.shots.crbegin(), fixture.shots.crend());
  widths.setShots(reversed);
  EXPECT_EQ(widths.targetWidth(QStringLiteral("col.dialogue")), 360);
  for (int turn = 0; turn < 200; ++turn) QCoreApplication::processEvents();  // more turns than slices
  EXPECT_EQ(relayouts, 0);

  // Shots the first slice left out, now at the head of the list; and the widest one.
  for (Shot *shot : {reversed[0], reversed[5], reversed[int(ColumnWidths::kWatchSlice) - 1]}) {
    const int before = relayouts;
    shot->setSize(QStringLiteral("大远景 ⛰️ extreme wide"));
    EXPECT_EQ(relayouts, before + 1) << shot->shotNumber().toStdString();
  }
  fixture.shots[11]->setDialogue(QStringLiteral("短"));
  EXPECT_LT(widths.targetWidth(QStringLiteral("col.dialogue")), 360);
  expectFresh(widths, reversed, "reordered between slices");
}

// A store that closes before its shots are watched takes them along: the widths connect nothing
// and start again from the next list.
TEST(ColumnWidthsWithFonts, StoreClosedBeforeWatchingLeavesNothingBehind) {
  ColumnWidths widths(freshMeasure);
  auto fixture = std::make_unique<StoreShots>();
  configure(widths, fixture->shots);
  EXPECT_EQ(widths.targetWidth(QStringLiteral("col.dialogue")), 360);
  fixture.reset();
  QCoreApplication::processEvents();
  StoreShots next;
  QList<Shot *> few = next.shots.mid(0, 3);
  widths.setShots(few);
  expectFresh(widths, few, "next store");
}

}  // namespace

// Durations repeat across a long list: each distinct value's text is measured once, every value is
// seen (the widest sits last, among repeats), and an edit to a new value is measured too.
TEST(ColumnWidthsWithFonts, DurationsAreMeasuredOncePerDistinctValue) {
  std::vector<std::unique_ptr<Shot>> owned;
  QList<Shot *> shots;
  const auto add = [&](std::optional<double> seconds) {
    owned.push_back(std::make_unique<Shot>(int(owned.size()) + 1, QString::number(owned.size() + 1), QString(), QString(),
                                           std::nullopt, std::nullopt, std::nullopt, QString(), std::nullopt, seconds,
                                           std::nullopt, std::nullopt, QStringList(), ShotStatus::pending, std::nullopt,
                                           QDateTime::currentDateTimeUtc(), false));
    shots << owned.back().get();
  };
  for (int i = 0; i < 600; ++i) add(i % 7 ? std::optional<double>(0.5 * (i % 5)) : std::nullopt);
  add(98765.25);
  QStringList distinct;
  for (const Shot *s : std::as_const(shots)) {
    const QString text = TableCellText::cellDisplayText(QStringLiteral("duration"), *s);
    if (!distinct.contains(text)) distinct << text;
  }
  QStringList measured;
  ColumnWidths widths([&measured](const QString &text, TableFont f) {
    if (f == TableFont::duration) measured << text;
    return freshMeasure(text, f);
  });
  widths.setShots(shots);
  const double withWidest = widths.targetWidth(QStringLiteral("col.duration"));
  QStringList sortedMeasured = measured, sortedDistinct = distinct;
  sortedMeasured.sort();
  sortedDistinct.sort();
  EXPECT_EQ(sortedMeasured, sortedDistinct);

  shots.removeLast();
  ColumnWidths without(freshMeasure);
  without.setShots(shots);
  EXPECT_GT(withWidest, without.targetWidth(QStringLiteral("col.duration")));

  // A shot that leaves the list, then one edited to a new value.
  widths.setShots(shots);
  const double before = widths.targetWidth(QStringLiteral("col.duration"));
  EXPECT_EQ(before, without.targetWidth(QStringLiteral("col.duration")));
  shots[3]->setDurationSec(9876543.5);
  measured.clear();
  const double edited = widths.targetWidth(QStringLiteral("col.duration"));
  EXPECT_EQ(measured, QStringList{TableCellText::cellDisplayText(QStringLiteral("duration"), *shots[3])});
  ColumnWidths fresh(freshMeasure);
  fresh.setShots(shots);
  EXPECT_EQ(edited, fresh.targetWidth(QStringLiteral("col.duration")));
  EXPECT_GT(edited, before);
}

// Texts that differ only in their digits share one measure where the font allows it; whichever of
// them is measured first, every measure is what the text's own shaping gives: digits beside kerning
// partners, ligatures, marks, other scripts; in the table's fonts, in one whose digits kern beside
// some letters and in one whose digits differ in width.
TEST(ColumnWidthsWithFonts, TextsDifferingInDigitsMeasureAsThemselves) {
  const QStringList shapes{QStringLiteral("“台词第 %1 句。”"), QStringLiteral("第%1场"),     QStringLiteral("Take %1"),
                           QStringLiteral("T%1 V%1 Y%1 A%1"),     QStringLiteral("%1%1%1"),     QStringLiteral("f%1 ﬁ%1 r%1."),
                           QStringLiteral("(%1) /%1/ %1%"),        QStringLiteral("L%1’ “%1”"),  QStringLiteral("e\u0301%1"),
                           QStringLiteral("مرحبا %1"),              QStringLiteral("🎬%1"),       QStringLiteral("%1mm f/%1")};
  QList<QFont> fonts;
  for (TableFont role : {TableFont::cell, TableFont::content, TableFont::chip, TableFont::number, TableFont::duration})
    fonts << ShotTableStyle::font(role);
  for (const char *family : {"WenQuanYi Micro Hei", "Noto Serif CJK SC"}) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(13);
    fonts << font;
  }
  int differing = 0;  // texts whose width changes with their digits: the fixture reaches kerning
  for (const QFont &font : fonts) {
    TextWidthCache widths(font);
    const QFontMetricsF metrics(font);
    const auto fresh = [&metrics](const QString &text) { return std::ceil(metrics.horizontalAdvance(text)); };
    for (const QString &shape : shapes) {
      // The first text measured (digit 1) stands for the others wherever the rule lets it.
      QStringList texts;
      for (char d = '1'; d <= '9'; ++d) texts << shape.arg(QLatin1Char(d));
      for (const char *digits : {"10", "47", "1111", "90817"}) texts << shape.arg(QString::fromLatin1(digits));
      for (const QString &text : std::as_const(texts)) {
        EXPECT_EQ(widths.width(text), fresh(text)) << text.toStdString() << " in " << font.family().toStdString();
        if (fresh(text) != fresh(texts.first())) ++differing;
      }
    }
  }
  EXPECT_GT(differing, 0);
}
