/*
 * Checks the rules a shot keeps in memory: cleaned tags, the token protocol for an unsent status
 * change, the pairing of the image list with the single path, and the canonical text of custom
 * fields. Most cases work on a shot that no context owns, so no store is involved; the case about
 * column entries opens one in memory because the entries are built from the project's column
 * definitions. The cases drive a shot through its setters and read it back through its getters,
 * and later steps build on the state left by earlier ones, so their order matters.
 */
#include "ModelTestSupport.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"

#include <gtest/gtest.h>

using namespace ModelTestSupport;

TEST(ShotRecord, NewShotDefaultsAndNormalisedTags) {
  // Three tags go in and one comes out: the outer spaces go, the second spelling counts as a
  // duplicate whatever its case, and the empty text is dropped.
  auto shot = makeShot(1, std::nullopt, {QStringLiteral("  night  "), QStringLiteral("NIGHT"), QString()});
  auto other = makeShot(1);
  EXPECT_NE(shot->remoteID(), other->remoteID());
  EXPECT_EQ(shot->customFieldsJSON(), QString());
  EXPECT_TRUE(shot->allRefImagePaths().isEmpty());
  EXPECT_FALSE(shot->refImagePath());
  EXPECT_FALSE(shot->pendingStatusToken());
  EXPECT_FALSE(shot->pendingStatusValue());
  EXPECT_TRUE(shot->takes().isEmpty());
  EXPECT_EQ(shot->tags(), QStringList{QStringLiteral("night")});
}

TEST(ShotRecord, PendingStatusProtocol) {
  auto shot = makeShot(1);
  shot->setStatusUpdatedBy(QStringLiteral("earlier"));
  EXPECT_FALSE(shot->hasUnsyncedChanges());

  // The status is set before it is marked, because the mark copies the status the shot holds at
  // that moment: after the second round the pending value is "reshoot", not "shot". Marking again
  // for the same user still makes a new token, which is how an answer to the first change is told
  // from an answer to the second.
  shot->setStatus(ShotStatus::shot);
  shot->markPendingStatusChange(QStringLiteral("ABCDEF00-1111-2222-3333-444444444444"));
  const QUuid first = *shot->pendingStatusToken();
  shot->setStatus(ShotStatus::reshoot);
  shot->markPendingStatusChange(QStringLiteral("ABCDEF00-1111-2222-3333-444444444444"));
  const QUuid second = *shot->pendingStatusToken();
  EXPECT_NE(first, second);
  EXPECT_EQ(shot->pendingStatusValue(), QStringLiteral("reshoot"));
  // The pending owner is kept in lower case while statusUpdatedBy keeps the spelling it was given,
  // so comparing the two needs a case-insensitive match.
  EXPECT_EQ(shot->pendingStatusOwnerID(), QStringLiteral("abcdef00-1111-2222-3333-444444444444"));
  EXPECT_EQ(shot->statusUpdatedBy(), QStringLiteral("ABCDEF00-1111-2222-3333-444444444444"));
  EXPECT_FALSE(shot->needsSync());
  EXPECT_TRUE(shot->hasUnsyncedChanges()) << "a pending token alone counts";

  shot->clearPendingStatus(first);
  EXPECT_EQ(shot->pendingStatusToken(), second) << "a stale token changes nothing";
  shot->clearPendingStatus(second);
  EXPECT_FALSE(shot->pendingStatusToken());
  EXPECT_FALSE(shot->pendingStatusValue());
  EXPECT_FALSE(shot->pendingStatusOwnerID());
  EXPECT_FALSE(shot->hasUnsyncedChanges());

  // Without a user the mark still makes a token, which the clearing two steps below dereferences,
  // but it records no owner and leaves the previous statusUpdatedBy in place.
  shot->markPendingStatusChange(std::nullopt);
  EXPECT_FALSE(shot->pendingStatusOwnerID());
  EXPECT_EQ(shot->statusUpdatedBy(), QStringLiteral("ABCDEF00-1111-2222-3333-444444444444"));
  shot->clearPendingStatus(*shot->pendingStatusToken());
  shot->setNeedsSync(true);
  EXPECT_TRUE(shot->hasUnsyncedChanges());
}

TEST(ShotRecord, ReferenceImagesKeepTheLegacyPathInStep) {
  auto shot = makeShot(1);
  // The single path mirrors the first list entry. Emptying the list has to clear it too, or the
  // fallback tested below would bring the removed image back.
  shot->setAllRefImagePaths({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
  EXPECT_EQ(shot->refImagePath(), QStringLiteral("a.jpg"));
  EXPECT_EQ(shot->referenceImageCount(), 2);
  shot->setAllRefImagePaths({});
  EXPECT_TRUE(shot->refImagePaths().isEmpty());
  EXPECT_FALSE(shot->refImagePath());
  EXPECT_EQ(shot->referenceImageCount(), 0);
  EXPECT_FALSE(shot->primaryRefImagePath());

  shot->setRefImagePath(QStringLiteral("legacy.png"));  // data written before the list existed
  EXPECT_EQ(shot->allRefImagePaths(), QStringList{QStringLiteral("legacy.png")});
  EXPECT_EQ(shot->referenceImageCount(), 1);
  EXPECT_EQ(shot->primaryRefImagePath(), QStringLiteral("legacy.png"));
}

TEST(ShotRecord, CustomFieldsAreCanonicalJson) {
  auto shot = makeShot(1);
  // Keys come out sorted ("alpha" before "zeta" although given last), so equal fields give equal
  // text. A value of white space alone is dropped; other values keep their outer spaces.
  shot->setCustomFields({{QStringLiteral("zeta"), QStringLiteral("  留白  ")},
                         {QStringLiteral("alpha"), QStringLiteral("A机")},
                         {QStringLiteral("blank"), QStringLiteral(" \n\t")}});
  EXPECT_EQ(shot->customFieldsJSON(), QStringLiteral(R"({"alpha":"A机","zeta":"  留白  "})"));
  EXPECT_EQ(shot->customFieldValue(QStringLiteral("zeta")), QStringLiteral("  留白  "));
  EXPECT_FALSE(shot->customFieldValue(QStringLiteral("Zeta")));
  shot->setCustomFields({{QStringLiteral("x"), QStringLiteral("  ")}});
  EXPECT_EQ(shot->customFieldsJSON(), QString());
  shot->setCustomFields({});
  EXPECT_EQ(shot->customFieldsJSON(), QString());

  // One value that is not a string discards the whole object: in the third text "a" is lost along
  // with the null "b".
  for (const char *json : {R"(["a"])", R"({"a":1})", R"({"a":"x","b":null})", "not json"}) {
    shot->setCustomFieldsJSON(QString::fromUtf8(json));
    EXPECT_TRUE(shot->customFields().isEmpty()) << json;
  }
}

TEST(ShotRecord, CustomFieldEntriesFollowActiveColumns) {
  auto store = ModelStore::openInMemory();
  ModelContext &context = store->mainContext();
  Project *p = context.insert(makeProject());
  using Option = ProjectCustomColumn::Option;
  p->setCustomColumns({
      {QStringLiteral("sel"), QStringLiteral("组别"), QStringLiteral("select"), {},
       QList<Option>{{QStringLiteral("o1"), QStringLiteral("红组"), QStringLiteral("red")}}},
      {QStringLiteral("txt"), QStringLiteral("道具"), QStringLiteral("text"), {}, {}},
      {QStringLiteral("del"), QStringLiteral("旧列"), QStringLiteral("text"), true, {}},
      {QStringLiteral("gone"), QStringLiteral("失效"), QStringLiteral("select"), {}, QList<Option>{}},
  });
  Shot *shot = context.insert(makeShot(1));
  EXPECT_TRUE(shot->customFieldEntries().isEmpty()) << "no project";
  shot->setProject(p);
  // Entries follow the order of the columns, not of these values. A select value is an option id
  // and shows as its label ("o1" gives 红组), and text is trimmed for display. The rest yield
  // nothing: "del" is switched off by its fourth value, "gone" has no option o9, and "orphan" has
  // no column.
  shot->setCustomFields({{QStringLiteral("txt"), QStringLiteral(" 雨伞 ")},
                         {QStringLiteral("sel"), QStringLiteral("o1")},
                         {QStringLiteral("del"), QStringLiteral("x")},
                         {QStringLiteral("gone"), QStringLiteral("o9")},
                         {QStringLiteral("orphan"), QStringLiteral("y")}});
  const QList<std::pair<QString, QString>> expected{{QStringLiteral("组别"), QStringLiteral("红组")},
                                                    {QStringLiteral("道具"), QStringLiteral("雨伞")}};
  EXPECT_EQ(shot->customFieldEntries(), expected);
}

TEST(ShotRecord, LocalizedFieldsTranslateOnlyBuiltInValues) {
  auto shot = makeShot(1);
  const TextLookup english = table({{QStringLiteral("特写"), QStringLiteral("Close-up")},
                                    {QStringLiteral("推"), QStringLiteral("Push in")},
                                    {QStringLiteral("夜景"), QStringLiteral("Night")}});
  // Size is looked up exactly as stored, so a trailing space misses the table and the text comes
  // back unchanged. Shooting time is trimmed first: " 夜景 " is found, " 傍晚 " comes back trimmed
  // though untranslated, and a blank one gives no value.
  shot->setSize(QStringLiteral("特写"));
  EXPECT_EQ(shot->localizedSize(english), QStringLiteral("Close-up"));
  shot->setSize(QStringLiteral("特写 "));
  EXPECT_EQ(shot->localizedSize(english), QStringLiteral("特写 "));
  shot->setMovement(QStringLiteral("推"));
  EXPECT_EQ(shot->localizedMovement(english), QStringLiteral("Push in"));
  shot->setShootingTime(QStringLiteral("   "));
  EXPECT_FALSE(shot->localizedShootingTime(english));
  shot->setShootingTime(QStringLiteral(" 夜景 "));
  EXPECT_EQ(shot->localizedShootingTime(english), QStringLiteral("Night"));
  shot->setShootingTime(QStringLiteral(" 傍晚 "));
  EXPECT_EQ(shot->localizedShootingTime(english), QStringLiteral("傍晚"));
}
