// Column identifiers, the arrangement with its pinning rules, the layout's codecs and repair, its
// server form and the local cache with its migration from the older settings.
#include "TestEnv.h"
#include "platform/AppBus.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"
#include "shots/ShotColumn.h"
#include "shots/ShotColumnLayout.h"
#include "shots/ShotTableLayoutPreferences.h"
#include "shots/TableArrangement.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Comparing the joined text checks membership and order together, and a failed check prints both
// lists in readable form.
QString ids(const QList<ShotColumn> &columns) { return ShotColumnLayout::encodeColumnOrder(columns); }

// Each call gets its own file name from a random UUID, so settings written by one test cannot
// reach another through the shared temp directory.
std::unique_ptr<Preferences> freshPreferences() {
  return std::make_unique<Preferences>(TestEnv::tempDir() + QStringLiteral("/prefs-") +
                                       QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".json"));
}

// All eleven columns in default order, the order an empty or unreadable stored text falls back to.
// A new column has to be added here and to the count and server form checked below.
const QString kAllOrder = QStringLiteral(
    "size,movement,focalLength,shootingTime,shootingScene,duration,status,tags,dialogue,note,takeNote");
// The first eight of kAllOrder. The last three, dialogue, note and takeNote, exist but are hidden
// until chosen.
const QString kDefaultVisible =
    QStringLiteral("size,movement,focalLength,shootingTime,shootingScene,duration,status,tags");

}  // namespace

// Covers the identifier forms side by side: raw values such as focalLength, server keys such as
// focal_length, and table identifiers such as col.focalLength. Mixing them up must fail rather
// than match by luck.
TEST(ColumnIdentifiers, TitlesAndRawValues) {
  EXPECT_EQ(columnTitle(QStringLiteral("col.tags")), QStringLiteral("标签"));
  EXPECT_EQ(columnTitle(QStringLiteral("num")), QStringLiteral("镜号"));
  EXPECT_EQ(columnTitle(QStringLiteral("thumb")), QStringLiteral("参考图"));
  EXPECT_EQ(columnTitle(QStringLiteral("content")), QStringLiteral("画面内容"));
  // The prefix is not compared: any four characters before a raw value name the column.
  EXPECT_EQ(columnTitle(QStringLiteral("xxx.note")), QStringLiteral("拍摄备注"));
  // An identifier that names no column comes back as it is. With four characters taken off,
  // "custom:abc" leaves "om:abc" and "lead" leaves nothing, so neither meets a raw value.
  for (const char *unchanged : {"col.nope", "custom:abc", "lead", "", "col."})
    EXPECT_EQ(columnTitle(QString::fromLatin1(unchanged)), QString::fromLatin1(unchanged));

  // Raw values match exactly: a different case, a blank at either end or the underscore spelling
  // of the server gives no column.
  for (const char *bad : {"Size", " size", "focal_length", "size ", ""})
    EXPECT_FALSE(ShotColumns::fromRawValue(QString::fromLatin1(bad)).has_value()) << bad;
  EXPECT_EQ(ShotColumns::all().size(), 11);
  // Both spellings must lead back to the same column, or a layout would lose or swap columns when
  // it is stored and read again.
  for (const auto c : ShotColumns::all()) {
    EXPECT_EQ(ShotColumns::fromRawValue(ShotColumns::rawValue(c)), c);
    EXPECT_EQ(ShotColumns::fromServerKey(ShotColumns::serverKey(c)), c);
  }
  EXPECT_EQ(ShotColumns::serverKey(ShotColumn::duration), QStringLiteral("duration_sec"));
  // A raw value is no substitute for a server key where the two differ; the server spells this one
  // focal_length.
  EXPECT_FALSE(ShotColumns::fromServerKey(QStringLiteral("focalLength")).has_value());
}

// Titles holds only names that differ from the default, so a missing entry means the column shows
// its own title.
TEST(TableArrangementTest, SetTitleTrimsCutsAndDropsTheDefault) {
  TableArrangement a;
  a.setTitle(QStringLiteral("col.size"), QStringLiteral("  近景  "));
  EXPECT_EQ(a.titles.value(QStringLiteral("col.size")), QStringLiteral("近景"));
  // Nothing is left after trimming, so the entry is removed instead of being stored as an empty
  // heading.
  a.setTitle(QStringLiteral("col.size"), QStringLiteral("  \n "));
  EXPECT_FALSE(a.titles.contains(QStringLiteral("col.size")));
  // A custom title is set again first, so the next call has to remove an entry and not merely
  // decline to add one.
  a.setTitle(QStringLiteral("col.size"), QStringLiteral("近景"));
  a.setTitle(QStringLiteral("col.size"), QStringLiteral(" 景别 "));
  EXPECT_FALSE(a.titles.contains(QStringLiteral("col.size")));
  // 25 letters are cut to 20; a custom column has no built-in title to be compared with.
  a.setTitle(QStringLiteral("custom:x"), QString(25, QLatin1Char('a')));
  EXPECT_EQ(a.titles.value(QStringLiteral("custom:x")), QString(20, QLatin1Char('a')));
  // Twenty characters as seen: an emoji of two code units counts once.
  const QString emoji = QString::fromUtf8("😀");
  // 22 emoji are 44 code units. Cutting by code units would keep ten of them; cutting by visible
  // characters keeps twenty, which is 40 units.
  a.setTitle(QStringLiteral("custom:y"), emoji.repeated(22));
  EXPECT_EQ(a.titles.value(QStringLiteral("custom:y")), emoji.repeated(20));
}

// The arrangement is stored as JSON text under a key made from the scope. Whatever cannot be read
// in full gives the empty arrangement.
TEST(TableArrangementTest, StoredFormAndNotification) {
  auto prefs = freshPreferences();
  const QString scope = QStringLiteral("0b0e6f7e-0000-4000-8000-000000000001");
  const QString key = TableArrangement::preferenceKey(scope);
  EXPECT_EQ(TableArrangement::load(scope, *prefs), TableArrangement::empty());

  // "titles" may be missing from the stored text, while the first bad sample below shows that
  // "pinned" may not.
  prefs->setValue(key, QStringLiteral(R"({"order":["col.size"],"pinned":[]})"));
  TableArrangement read = TableArrangement::load(scope, *prefs);
  EXPECT_EQ(read.order, QStringList{QStringLiteral("col.size")});
  EXPECT_TRUE(read.pinned.isEmpty());
  EXPECT_TRUE(read.titles.isEmpty());
  // One wrong part rejects the whole text. In the sample with a numeric title, order and pinned
  // are well formed, yet nothing of them is kept.
  for (const char *bad : {R"({"order":["col.size"]})", "not json", R"({"order":[1],"pinned":[]})",
                          R"({"order":[],"pinned":[],"titles":{"a":3}})", "[]"}) {
    prefs->setValue(key, QString::fromUtf8(bad));
    EXPECT_EQ(TableArrangement::load(scope, *prefs), TableArrangement::empty()) << bad;
  }
  // A stored value that is not text at all is treated like unreadable text.
  prefs->setValue(key, 42);
  EXPECT_EQ(TableArrangement::load(scope, *prefs), TableArrangement::empty());

  TableArrangement saved;
  saved.order = {QStringLiteral("content"), QStringLiteral("thumb")};
  saved.pinned = {QStringLiteral("content")};
  saved.titles.insert(QStringLiteral("col.note"), QStringLiteral("备注"));
  // The spy records only what is emitted after it is created, so it has to exist before the save.
  QSignalSpy spy(&AppBus::instance(), &AppBus::posted);
  saved.save(scope, *prefs);
  int arrangementPosts = 0;
  // The bus is shared by the whole program, so other messages may be recorded too. Only the
  // arrangement message is counted, and it must come once per save with the scope as its argument.
  for (const auto &args : spy) {
    if (args.at(0).toString() != QStringLiteral("qv.table.arrangementChanged")) continue;
    ++arrangementPosts;
    EXPECT_EQ(args.at(1).toString(), scope);
  }
  EXPECT_EQ(arrangementPosts, 1);
  EXPECT_EQ(TableArrangement::load(scope, *prefs), saved);
  // The JSON is written in compact form, on a single line.
  EXPECT_FALSE(prefs->stringValue(key)->contains(QLatin1Char('\n')));
}

// The samples below fill the fields by position, so their order here matters. The two flags stand
// last with defaults, which lets samples that show both columns leave them out.
struct ArrangedCase {
  // Also becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char *name;
  // The built-in columns to show, in column order; one that is not listed here does not appear,
  // even if the stored order names it.
  QList<ShotColumn> columnOrder;
  QStringList custom;
  // The stored places, which may name columns that are gone, repeated or hidden.
  QStringList order;
  QStringList pinned;
  QStringList expected;
  bool showThumbnail = true;
  bool showContent = true;
};

class ArrangedOrder : public ::testing::TestWithParam<ArrangedCase> {};

TEST_P(ArrangedOrder, Matches) {
  const auto &c = GetParam();
  EXPECT_EQ(arrangedColumnIDs(c.columnOrder, c.custom, c.order, c.pinned, c.showThumbnail, c.showContent), c.expected)
      << c.name;
}

// pinnedThumbAfterTags can be followed like this: the stored order is col.tags, thumb. The missing
// content goes in right after thumb, and the other built-in columns follow. Pinning then brings
// thumb to the front. The places of built-in columns are filled in column order, so the place
// saved for col.tags shows col.size, which gives thumb, col.size, content, col.movement and so on.
// In customAndNum, "num" is dropped from the order, the missing thumb goes to the front and
// custom:B to the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrangedOrder,
    ::testing::Values(
        ArrangedCase{"empty",
                     ShotColumns::all(),
                     {},
                     {},
                     {},
                     {"thumb", "content", "col.size", "col.movement", "col.focalLength", "col.shootingTime",
                      "col.shootingScene", "col.duration", "col.status", "col.tags", "col.dialogue", "col.note",
                      "col.takeNote"}},
        ArrangedCase{"pinnedThumbAfterTags",
                     ShotColumns::all(),
                     {},
                     {"col.tags", "thumb"},
                     {"thumb"},
                     {"thumb", "col.size", "content", "col.movement", "col.focalLength", "col.shootingTime",
                      "col.shootingScene", "col.duration", "col.status", "col.tags", "col.dialogue", "col.note",
                      "col.takeNote"}},
        ArrangedCase{"customAndNum",
                     {ShotColumn::size},
                     {"custom:A", "custom:B"},
                     {"custom:A", "content", "num"},
                     {},
                     {"thumb", "custom:A", "content", "col.size", "custom:B"}},
        // A pinned built-in column keeps its own place; the others refill theirs in column order.
        ArrangedCase{"pinnedBuiltInLeadsAndOthersRefill",
                     {ShotColumn::note, ShotColumn::size, ShotColumn::movement},
                     {"custom:A"},
                     {"col.movement", "custom:A", "col.size", "col.note", "content", "thumb"},
                     {"custom:A", "col.size"},
                     {"custom:A", "col.size", "col.note", "col.movement", "content", "thumb"}},
        // Vanished columns and repeats in the stored order are dropped.
        ArrangedCase{"unknownAndRepeats",
                     {ShotColumn::size},
                     {},
                     {"custom:gone", "col.size", "col.size", "lead"},
                     {"custom:gone"},
                     {"thumb", "content", "col.size"}},
        // A hidden thumbnail's saved place does not hold the content: missing, it goes to the front.
        ArrangedCase{"hiddenThumbnailContentToTheFront",
                     {ShotColumn::size, ShotColumn::note},
                     {},
                     {"col.size", "thumb", "col.note"},
                     {},
                     {"content", "col.size", "col.note"},
                     false},
        ArrangedCase{"hiddenContentThumbnailKept",
                     {ShotColumn::size},
                     {},
                     {"col.size", "content"},
                     {},
                     {"thumb", "col.size"},
                     true,
                     false}),
    [](const ::testing::TestParamInfo<ArrangedCase> &info) { return std::string(info.param.name); });

TEST(ColumnLayoutCodecs, VisibleAndOrder) {
  // An empty text means that nothing was ever chosen and gives the defaults; "none" on the next
  // line means that every column was hidden.
  EXPECT_EQ(ids(ShotColumnLayout::decodeVisibleColumns(QString())), kDefaultVisible);
  EXPECT_TRUE(ShotColumnLayout::decodeVisibleColumns(QStringLiteral("none")).isEmpty());
  // Of a repeated name the first place counts.
  EXPECT_EQ(ids(ShotColumnLayout::decodeVisibleColumns(QStringLiteral("tags,size,tags"))), QStringLiteral("tags,size"));
  EXPECT_EQ(ids(ShotColumnLayout::decodeVisibleColumns(QStringLiteral(",,size,,note,"))), QStringLiteral("size,note"));
  // Names are not trimmed, so " size" is unknown and dropped while note is kept.
  EXPECT_EQ(ids(ShotColumnLayout::decodeVisibleColumns(QStringLiteral(" size,note"))), QStringLiteral("note"));
  // An empty list needs a word of its own. Written as empty text it would be read back as the
  // defaults, and every hidden default column would reappear.
  EXPECT_EQ(ShotColumnLayout::encodeVisibleColumns({}), QStringLiteral("none"));

  EXPECT_EQ(ids(ShotColumnLayout::decodeColumnOrder(QString())), kAllOrder);
  // Missing columns are added after the column that precedes them by default: takeNote follows
  // note, movement follows size, and dialogue follows tags at the end.
  EXPECT_EQ(ids(ShotColumnLayout::decodeColumnOrder(QStringLiteral("note,size"))),
            QStringLiteral("note,takeNote,size,movement,focalLength,shootingTime,shootingScene,duration,status,"
                           "tags,dialogue"));
  // size has no predecessor by default, so it goes behind what is stored, and the remaining
  // columns line up after it.
  EXPECT_EQ(ids(ShotColumnLayout::decodeColumnOrder(QStringLiteral("takeNote"))),
            QStringLiteral("takeNote,size,movement,focalLength,shootingTime,shootingScene,duration,status,tags,"
                           "dialogue,note"));
}

// Normalising fills in missing columns, drops unknown names and shows tags when a stored order
// does not know that column yet.
TEST(ColumnLayoutCodecs, NormalisingRepairsAndKeepsTags) {
  ShotColumnLayout empty;
  empty.columnsRaw.clear();
  empty.orderRaw.clear();
  const auto n = empty.normalized();
  EXPECT_EQ(n.columnsRaw, kDefaultVisible);
  EXPECT_EQ(n.orderRaw, kAllOrder);
  // Normalising twice must change nothing, since a layout can pass through it repeatedly, for
  // example when it is committed and again when it is cached.
  EXPECT_EQ(n.normalized(), n);
  EXPECT_EQ(ShotColumnLayout::defaultLayout().normalized(), ShotColumnLayout::defaultLayout());

  // The order is not empty and does not name tags, so the missing tags in the visible list cannot
  // be a choice to hide them. They are added.
  ShotColumnLayout old;
  old.orderRaw = QStringLiteral("size,movement");
  old.columnsRaw = QStringLiteral("size");
  EXPECT_EQ(old.normalized().columnsRaw, QStringLiteral("size,tags"));
  // Here the order names tags, so their absence from the visible list is a choice and is
  // respected.
  old.orderRaw = QStringLiteral("tags,size");
  EXPECT_EQ(old.normalized().columnsRaw, QStringLiteral("size"));
  // An empty order says nothing about tags, so nothing is added.
  old.orderRaw.clear();
  EXPECT_EQ(old.normalized().columnsRaw, QStringLiteral("size"));

  // No name is known ("Size" differs in case), which gives "none" and not the defaults. The order
  // names tags so that the tags rule does not add a column and hide this result.
  ShotColumnLayout junk;
  junk.columnsRaw = QStringLiteral("x,Size");
  junk.orderRaw = QStringLiteral("tags");
  EXPECT_EQ(junk.normalized().columnsRaw, QStringLiteral("none"));
  EXPECT_TRUE(junk.normalized().boardFields().isEmpty());

  ShotColumnLayout shown;
  shown.orderRaw = QStringLiteral("note,size");
  shown.columnsRaw = QStringLiteral("size,note");
  // Board fields follow the column order, not the order of the visible list: size,note is shown as
  // note, size.
  EXPECT_EQ(shown.boardFields(), (QList<ShotColumn>{ShotColumn::note, ShotColumn::size}));
}

// Two lists work together: customKnown records each column ever set, customVisible those shown. A
// column missing from both is shown, one that is only known is hidden.
TEST(ColumnLayoutCodecs, CustomColumnVisibility) {
  ShotColumnLayout layout;
  const QString a = QStringLiteral("custom:a");
  const QString b = QStringLiteral("custom:b");
  EXPECT_TRUE(layout.isCustomColumnVisible(a));  // never recorded: shown
  layout.setCustomColumnVisible(a, true);
  layout.setCustomColumnVisible(b, true);
  // Showing a column again moves it to the end without repeating it, so a, b, a gives b, a.
  layout.setCustomColumnVisible(a, true);
  EXPECT_EQ(layout.customVisible, (QStringList{b, a}));
  layout.setCustomColumnVisible(a, false);
  EXPECT_EQ(layout.customVisible, QStringList{b});
  // Hiding keeps the column known, in its first place. Without that record it would look new and
  // be shown again.
  EXPECT_EQ(layout.customKnown, (QStringList{a, b}));
  EXPECT_FALSE(layout.isCustomColumnVisible(a));
}

// The default layout writes the optional keys too, even when they are empty. Objects compare
// without regard to key order, but the order inside the arrays counts.
TEST(LayoutServerForm, DefaultLayout) {
  const auto json = ShotColumnLayout::defaultLayout().preferences().toJson();
  const auto expected = QJsonDocument::fromJson(
      R"({"version":1,"visible_columns":["size","movement","focal_length","shooting_time","shooting_scene",)"
      R"("duration_sec","status","tags"],"column_order":["size","movement","focal_length","shooting_time",)"
      R"("shooting_scene","duration_sec","status","tags","dialogue","note","take_note"],"show_content":true,)"
      R"("show_thumbnail":true,"pinned_columns":[],"layout_order":[],"column_titles":{}})");
  EXPECT_EQ(json, expected.object());
}

TEST(LayoutServerForm, ReadingAndConversion) {
  // Text that does not parse turns into an empty object and is refused for its missing keys, so a
  // sample meant to fail for one reason must otherwise be valid JSON.
  const auto read = [](const char *text) {
    return ShotTableLayoutPreferences::fromJson(QJsonDocument::fromJson(QByteArray(text)).object());
  };
  // Only the four required keys are given. The thumbnail is shown when its key is missing, and the
  // empty column order is filled up to all eleven.
  auto minimal = read(R"({"version":1,"visible_columns":["size"],"column_order":[],"show_content":false})");
  ASSERT_TRUE(minimal);
  auto layout = ShotColumnLayout::fromPreferences(*minimal);
  EXPECT_TRUE(layout.showThumbnail);
  EXPECT_FALSE(layout.showContent);
  EXPECT_TRUE(layout.arrangement.isEmpty());
  EXPECT_EQ(layout.orderRaw, kAllOrder);
  EXPECT_EQ(layout.columnsRaw, QStringLiteral("size"));  // empty order: no tags rule

  // Nulls of the optional keys count as missing; unknown keys are ignored.
  EXPECT_TRUE(read(R"({"version":1,"visible_columns":[],"column_order":[],"show_content":true,)"
                   R"("show_thumbnail":null,"pinned_columns":null,"layout_order":null,"column_titles":null,"x":1})"));
  // Each sample breaks one rule: a required key missing, a required key null, a wrong type, an
  // optional key of the wrong type (unlike null, this is refused), a list item that is no text,
  // and a fractional version.
  for (const char *bad :
       {R"({"visible_columns":[],"column_order":[],"show_content":true})",
        R"({"version":1,"visible_columns":null,"column_order":[],"show_content":true})",
        R"({"version":1,"visible_columns":[],"column_order":[],"show_content":"yes"})",
        R"({"version":1,"visible_columns":[],"column_order":[],"show_content":true,"pinned_columns":"thumb"})",
        R"({"version":1,"visible_columns":[3],"column_order":[],"show_content":true})",
        R"({"version":1.5,"visible_columns":[],"column_order":[],"show_content":true})"})
    EXPECT_FALSE(read(bad)) << bad;

  // The visible list is split: size stays a built-in column, custom:z goes to customVisible and
  // bogus is dropped. The order lacks tags, so tags are added.
  auto sizeMovement = read(R"({"version":1,"visible_columns":["size","custom:z","bogus"],)"
                           R"("column_order":["size","movement"],"show_content":true,)"
                           R"("layout_order":["thumbnail","content","focal_length","num","thumb"]})");
  ASSERT_TRUE(sizeMovement);
  layout = ShotColumnLayout::fromPreferences(*sizeMovement);
  EXPECT_EQ(layout.columnsRaw, QStringLiteral("size,tags"));
  EXPECT_EQ(layout.orderRaw, kAllOrder);
  EXPECT_EQ(layout.customVisible, QStringList{QStringLiteral("custom:z")});
  EXPECT_TRUE(layout.customKnown.isEmpty());
  // Server names are turned back into table identifiers, so thumbnail becomes thumb and
  // focal_length becomes col.focalLength. "num" is dropped, and thumb appears once.
  EXPECT_EQ(layout.arrangement.order,
            (QStringList{QStringLiteral("thumb"), QStringLiteral("content"), QStringLiteral("col.focalLength")}));
}

TEST(LayoutServerForm, RoundTripOfANormalisedLayout) {
  ShotColumnLayout layout;
  layout.columnsRaw = QStringLiteral("note,size");
  layout.orderRaw = QStringLiteral("note,size");
  layout.showContent = false;
  layout.showThumbnail = false;
  layout.arrangement.order = {QStringLiteral("custom:a"), QStringLiteral("thumb"), QStringLiteral("col.note")};
  layout.arrangement.pinned = {QStringLiteral("content")};
  layout.arrangement.titles = {{QStringLiteral("col.takeNote"), QStringLiteral("记录")},
                               {QStringLiteral("custom:a"), QStringLiteral("甲")}};
  layout.customVisible = {QStringLiteral("custom:a")};
  layout.customKnown = {QStringLiteral("custom:a"), QStringLiteral("custom:b")};
  // Normalising comes first because note,size is an incomplete order without tags. What comes back
  // is complete and shows tags, so the raw layout could not equal it.
  layout = layout.normalized();
  const auto back = ShotColumnLayout::fromPreferences(*ShotTableLayoutPreferences::fromJson(layout.preferences().toJson()));
  EXPECT_EQ(back.normalized(), layout);

  // "num" stays local only.
  layout.arrangement.titles.insert(QStringLiteral("num"), QStringLiteral("号"));
  EXPECT_FALSE(layout.preferences().columnTitles->contains(QStringLiteral("num")));
}

// Loading tries the cached entry of this user and project first, then the older settings, and ends
// with the defaults.
TEST(LayoutCache, KeysAndMigration) {
  // The identifiers are in capitals on purpose: the key writes them in lower case, so either
  // spelling finds the same entry.
  const QString project = QStringLiteral("AAAAAAAA-0000-4000-8000-000000000001");
  const QString userA = QStringLiteral("BBBBBBBB-0000-4000-8000-000000000001");
  const QString userB = QStringLiteral("CCCCCCCC-0000-4000-8000-000000000001");
  EXPECT_NE(ShotColumnLayout::cacheKey(project, userA), ShotColumnLayout::cacheKey(project, userB));
  EXPECT_EQ(ShotColumnLayout::cacheKey(project, userA),
            QStringLiteral("mac.shotTable.layout.v1.bbbbbbbb-0000-4000-8000-000000000001."
                           "aaaaaaaa-0000-4000-8000-000000000001"));

  // A fixed time lets the stored "updatedAt" be compared exactly, in seconds since the epoch.
  ManualClock clock(QDateTime::fromSecsSinceEpoch(1'700'000'000));
  {
    auto prefs = freshPreferences();
    const auto entry = ShotColumnLayoutCache::load(project, userA, *prefs, clock);
    EXPECT_EQ(entry.layout, ShotColumnLayout::defaultLayout());
    EXPECT_FALSE(entry.dirty);
  }

  auto prefs = freshPreferences();
  // These settings belong to no user or project. No thumbnail setting is written, so the migrated
  // layout shows it.
  prefs->setValue(QStringLiteral("qv.shotColumns"), QStringLiteral("size,note"));
  prefs->setValue(QStringLiteral("qv.shotColumnOrder"), QStringLiteral("note,size"));
  prefs->setValue(QStringLiteral("qv.shotShowContent"), false);
  const auto entry = ShotColumnLayoutCache::load(project, userA, *prefs, clock);
  // Two rules meet here: the order note,size lacks tags, so they are added, and the visible list
  // is rewritten in column order, which puts note before size.
  EXPECT_EQ(entry.layout.columnsRaw, QStringLiteral("note,size,tags"));
  EXPECT_EQ(entry.layout.orderRaw, QStringLiteral("note,takeNote,size,movement,focalLength,shootingTime,"
                                                  "shootingScene,duration,status,tags,dialogue"));
  EXPECT_FALSE(entry.layout.showContent);
  EXPECT_TRUE(entry.layout.showThumbnail);
  EXPECT_FALSE(entry.dirty);
  // The load has already written the migrated layout as an entry, without a call to store.
  const auto stored = QJsonDocument::fromJson(prefs->stringValue(ShotColumnLayout::cacheKey(project, userA))->toUtf8());
  EXPECT_EQ(stored[QLatin1String("version")].toInt(), 1);
  // The fallback is true, so a missing "dirty" key fails the check as well.
  EXPECT_FALSE(stored[QLatin1String("dirty")].toBool(true));
  EXPECT_EQ(stored[QLatin1String("updatedAt")].toDouble(), 1'700'000'000.0);
  // Migration leaves the older settings in place. Further loads below, for the other user and for
  // rejected entries, migrate from them again.
  EXPECT_EQ(prefs->stringValue(QStringLiteral("qv.shotColumns")), QStringLiteral("size,note"));

  // A dirty entry is read back as dirty, with its layout; the older settings no longer matter.
  ShotColumnLayout edited = entry.layout;
  edited.setCustomColumnVisible(QStringLiteral("custom:x"), false);
  ShotColumnLayoutCache::store(project, userA, edited, true, *prefs, clock);
  const auto again = ShotColumnLayoutCache::load(project, userA, *prefs, clock);
  EXPECT_TRUE(again.dirty);
  // The entry comes back in normalised form, so the edited layout is normalised before comparing.
  EXPECT_EQ(again.layout, edited.normalized());
  // Another user on the same machine has an entry of their own.
  EXPECT_FALSE(ShotColumnLayoutCache::load(project, userB, *prefs, clock).layout.customKnown.contains(
      QStringLiteral("custom:x")));

  // Another version, or a payload without "updatedAt", is replaced by the migrated layout.
  const QString key = ShotColumnLayout::cacheKey(project, userA);
  // Both samples say "dirty": true. A rejected entry loses that mark along with its layout, so the
  // result must be clean and equal to the first migration.
  for (const char *bad : {R"({"version":2,"preferences":{"version":1,"visible_columns":[],"column_order":[],)"
                          R"("show_content":true},"dirty":true,"updatedAt":1})",
                          R"({"version":1,"preferences":{"version":1,"visible_columns":[],"column_order":[],)"
                          R"("show_content":true},"dirty":true})"}) {
    prefs->setValue(key, QString::fromUtf8(bad));
    const auto migrated = ShotColumnLayoutCache::load(project, userA, *prefs, clock);
    EXPECT_FALSE(migrated.dirty) << bad;
    EXPECT_EQ(migrated.layout, entry.layout) << bad;
  }
}
