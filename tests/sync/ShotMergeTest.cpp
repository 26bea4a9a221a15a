// The shot merge on its own: rows given directly, no backend traffic (no image prefetch).
#include "SyncTestSupport.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/ShotTake.h"
#include "sync/ShotSync.h"
#include "sync/SyncSequence.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

// A project on a machine that is not signed in, with rows made up from its own shots. The machine
// must be declared before the project, which is created in its context.
struct Fixture {
  std::unique_ptr<Machine> m = signedOutMachine();
  Project *project = addProject(m->context());

  // Builds the row a server in step with this shot would send, so a test changes just the field it
  // is about. The status is fixed to pending instead of copied, and the fields not listed here
  // (note, tags, paths, custom fields) keep the defaults of ShotRow.
  ShotRow rowFor(const Shot *shot) const {
    ShotRow r;
    r.id = shot->remoteID();
    r.project_id = project->remoteID();
    r.order = shot->order();
    r.shot_number = shot->shotNumber();
    r.size = shot->size();
    r.movement = shot->movement();
    r.content = shot->content();
    r.status = QStringLiteral("pending");
    return r;
  }
  // The sequence is taken anew at each call, after whatever local changes the test has made before
  // it.
  void merge(const QList<ShotRow> &rows) {
    run(ShotSync::mergeShots(rows, project, m->context(), SyncSequence::now(), true, *m->client));
  }
};

// A field rule as data: before gives the shot a local value and may be null, change alters the row
// that is merged, and check looks at the shot afterwards.
struct RowCase {
  const char *name;
  std::function<void(ShotRow &)> change;
  std::function<void(Shot *)> before;
  std::function<bool(const Shot *)> check;
};

class MergeRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(MergeRow, AppliesTheFieldRule) {
  Fixture f;
  Shot *shot = addShot(f.m->context(), f.project, 1, QStringLiteral("本地"), false);
  if (GetParam().before) {
    // The guard covers the setters called until the end of the block. Without it they would count
    // as local edits, and the merge would keep those values instead of applying the row.
    const ModelObject::RemoteWrite remote;  // what an earlier merge left: no local edit
    GetParam().before(shot);
  }
  f.m->context().save();
  ShotRow row = f.rowFor(shot);
  GetParam().change(row);
  f.merge({row});
  EXPECT_TRUE(GetParam().check(shot));
  // Taking over server values must not itself mark the shot as changed, or each pull would cause a
  // push.
  EXPECT_FALSE(shot->needsSync());
}

// Absent and empty are different for custom fields: a missing map keeps the local "c1", an empty
// one clears it. A missing size, by contrast, becomes an empty text. The single legacy path is
// used when the list is empty, and with neither given both local fields are cleared. Tags are
// neither trimmed nor merged, so " a " and "A" both stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeRow,
    ::testing::Values(
        RowCase{"unknownStatusIsPending", [](ShotRow &r) { r.status = QStringLiteral("done"); },
                [](Shot *s) { s->setStatus(ShotStatus::shot); },
                [](const Shot *s) { return s->status() == ShotStatus::pending; }},
        RowCase{"blankShootingTimeIsAbsent", [](ShotRow &r) { r.shooting_time = QStringLiteral("  "); },
                [](Shot *s) { s->setShootingTime(QStringLiteral("夜")); },
                [](const Shot *s) { return !s->shootingTime().has_value(); }},
        RowCase{"missingSizeIsEmpty", [](ShotRow &r) { r.size.reset(); }, nullptr,
                [](const Shot *s) { return s->size().isEmpty(); }},
        RowCase{"missingCustomFieldsKeepLocal", [](ShotRow &r) { r.custom_fields.reset(); },
                [](Shot *s) { s->setCustomFields({{QStringLiteral("c1"), QStringLiteral("A")}}); },
                [](const Shot *s) { return s->customFields().value(QStringLiteral("c1")) == QStringLiteral("A"); }},
        RowCase{"emptyCustomFieldsClear", [](ShotRow &r) { r.custom_fields = QMap<QString, QString>(); },
                [](Shot *s) { s->setCustomFields({{QStringLiteral("c1"), QStringLiteral("A")}}); },
                [](const Shot *s) { return s->customFieldsJSON().isEmpty(); }},
        RowCase{"singleLegacyPath", [](ShotRow &r) { r.ref_image_paths = QStringList(); r.ref_image_path = QStringLiteral("p/s/a.jpg"); },
                nullptr,
                [](const Shot *s) { return s->refImagePaths() == QStringList{QStringLiteral("p/s/a.jpg")}; }},
        RowCase{"noPathsClearBoth", [](ShotRow &) {},
                [](Shot *s) { s->setAllRefImagePaths({QStringLiteral("p/s/a.jpg")}); },
                [](const Shot *s) { return s->refImagePaths().isEmpty() && !s->refImagePath().has_value(); }},
        RowCase{"tagsStoredAsSent", [](ShotRow &r) { r.tags = QStringList{QStringLiteral(" a "), QStringLiteral("A")}; }, nullptr,
                [](const Shot *s) { return s->tags() == QStringList{QStringLiteral(" a "), QStringLiteral("A")}; }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ShotMerge, UnchangedRowsWriteNothingAndLocalWorkIsKept) {
  Fixture f;
  // The last argument is the dirty flag: shots 2 and 4 have unsent work, 1 and 3 do not. The rows
  // cover only 1 and 2, so 3 and 4 look deleted on the server.
  Shot *clean = addShot(f.m->context(), f.project, 1, QStringLiteral("甲"), false);
  Shot *dirty = addShot(f.m->context(), f.project, 2, QStringLiteral("乙"), true);
  Shot *gone = addShot(f.m->context(), f.project, 3, QStringLiteral("丙"), false);
  Shot *goneDirty = addShot(f.m->context(), f.project, 4, QStringLiteral("丁"), true);
  const QList<ShotRow> rows{f.rowFor(clean), f.rowFor(dirty)};

  // The first merge deletes the clean shot missing on the server, keeps the dirty ones.
  f.merge(rows);
  EXPECT_FALSE(gone->isLive());
  EXPECT_TRUE(goneDirty->isLive());
  // Delivers the notifications left over from the first merge, so that the spies below count those
  // of the second one alone.
  f.m->context().processPendingChanges();

  QSignalSpy saved(&f.m->context(), &ModelContext::didSave);
  QSignalSpy changed(clean, &ModelObject::changed);
  // The server's content differs from that of a dirty shot. The merge keeps the local text, which
  // leaves nothing to write, so neither a save nor a change signal may follow.
  ShotRow edited = f.rowFor(dirty);
  edited.content = QStringLiteral("服务器");
  f.merge({f.rowFor(clean), edited});
  EXPECT_EQ(saved.count(), 0);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(dirty->content(), QStringLiteral("乙"));
}

TEST(ShotMerge, DuplicatesKeepTheNewerShotAndAnyShotWithTakes) {
  Fixture f;
  Shot *older = addShot(f.m->context(), f.project, 1, QStringLiteral("旧"), false);
  Shot *newer = addShot(f.m->context(), f.project, 1, QStringLiteral("新"), false);
  Shot *withTake = addShot(f.m->context(), f.project, 1, QStringLiteral("有拍摄条目"), false);
  // All three shots now share one server id, which makes them duplicates of each other.
  newer->setRemoteID(older->remoteID());
  withTake->setRemoteID(older->remoteID());
  older->setUpdatedAt(QDateTime::currentDateTimeUtc().addSecs(-60));
  // The shot with the take is made the oldest on purpose (120 seconds against 60 and 0): by age
  // alone it would be the first to go, so its survival comes from the take.
  withTake->setUpdatedAt(QDateTime::currentDateTimeUtc().addSecs(-120));
  newer->setUpdatedAt(QDateTime::currentDateTimeUtc());
  auto *take = f.m->context().insert(std::make_unique<ShotTake>(1, QStringLiteral("ok"), QString(), false, QDateTime::currentDateTimeUtc()));
  take->setShot(withTake);
  f.m->context().save();

  // The three share an id, so the row could match any of them; its content has to land in the
  // newest one.
  ShotRow row = f.rowFor(newer);
  row.content = QStringLiteral("服务器");
  f.merge({row});
  EXPECT_FALSE(older->isLive());
  EXPECT_TRUE(withTake->isLive());
  EXPECT_EQ(newer->content(), QStringLiteral("服务器"));
  EXPECT_TRUE(f.m->context().checkConsistency().isEmpty());
}

TEST(ShotMerge, OnlyUnconfirmedFieldsAndTheOpenCellKeepTheirLocalValues) {
  Fixture f;
  Shot *shot = addShot(f.m->context(), f.project, 1, QStringLiteral("原稿"), false);
  // Recorded as an unconfirmed edit of the content field alone, which is why the size and tags of
  // the row can still be applied to a dirty shot.
  shot->setContent(QStringLiteral("本地改的"));
  shot->setNeedsSync(true);
  f.m->context().save();
  const QUuid id = shot->remoteID();
  // These hooks are shared by the whole process, so they must be put back before the test ends or
  // later merges would see an open editor. The id is captured by value for the same reason.
  ShotSync::isShotBeingEdited() = [id](const QUuid &s) { return s == id; };
  ShotSync::columnBeingEdited() = QStringLiteral("col.note");
  ShotSync::needsRefreshAfterEdit() = false;

  // Taken after the local edit, so the content has to be replaced explicitly to differ from the
  // shot's. The row changes four fields: content is held back as unsent and note as the open cell,
  // while size and tags go through.
  ShotRow row = f.rowFor(shot);
  row.content = QStringLiteral("服务器的内容");
  row.note = QStringLiteral("服务器的备注");
  row.size = QStringLiteral("特写");
  row.tags = QStringList{QStringLiteral("夜景")};
  f.merge({row});
  EXPECT_EQ(shot->content(), QStringLiteral("本地改的"));  // unconfirmed here
  EXPECT_FALSE(shot->note().has_value());                  // its cell is open
  EXPECT_EQ(shot->size(), QStringLiteral("特写"));
  EXPECT_EQ(shot->tags(), QStringList{QStringLiteral("夜景")});
  EXPECT_TRUE(shot->needsSync());
  EXPECT_EQ(shot->unsyncedFields().fields(), QStringList{QStringLiteral("content")});
  // The merge skipped a value because of the open cell, so it asks for another refresh once
  // editing is over.
  EXPECT_TRUE(ShotSync::needsRefreshAfterEdit());

  // Once the editor closes and nothing is pending, the next merge takes the rest.
  ShotSync::isShotBeingEdited() = [](const QUuid &) { return false; };
  ShotSync::columnBeingEdited().clear();
  ShotSync::needsRefreshAfterEdit() = false;
  // With the flag off the content no longer counts as unconfirmed, so the same row that was partly
  // held back before is now applied in full.
  shot->setNeedsSync(false);
  f.merge({row});
  EXPECT_EQ(shot->content(), QStringLiteral("服务器的内容"));
  EXPECT_EQ(shot->note(), QStringLiteral("服务器的备注"));
  EXPECT_TRUE(shot->unsyncedFields().isEmpty());
}

}  // namespace

// An announced row is this machine's own echo only when the store already holds what it says:
// another member's value of a field not edited here never is.
TEST(ShotMerge, AnAnnouncedRowIsHeldOnlyWhenAMergeWouldChangeNothing) {
  Fixture f;
  Shot *shot = addShot(f.m->context(), f.project, 1, QStringLiteral("本地"), false);
  ModelContext &context = f.m->context();
  const QJsonObject same = f.rowFor(shot).toJson();
  EXPECT_TRUE(ShotSync::holdsAnnouncedShot(context, same, false));

  QJsonObject other = same;
  other.insert(QStringLiteral("size"), QStringLiteral("特写"));  // another member's field
  EXPECT_FALSE(ShotSync::holdsAnnouncedShot(context, other, false));
  // The local size still differs from the row's, yet the row now counts as held: a merge would
  // keep the unsent value, so reading the row again would change nothing.
  shot->setSize(QStringLiteral("全景"));  // edited here and not yet sent: the merge keeps it
  QJsonObject mine = other;
  mine.insert(QStringLiteral("content"), QStringLiteral("服务器的"));
  EXPECT_FALSE(ShotSync::holdsAnnouncedShot(context, mine, false)) << "the content is not edited here";
  EXPECT_TRUE(ShotSync::holdsAnnouncedShot(context, other, false));

  QJsonObject deleted = same;
  deleted.insert(QStringLiteral("deleted_at"), QStringLiteral("2026-01-01T00:00:00.000Z"));
  EXPECT_FALSE(ShotSync::holdsAnnouncedShot(context, deleted, false)) << "still here";
  QJsonObject unknown = same;
  unknown.insert(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
  EXPECT_FALSE(ShotSync::holdsAnnouncedShot(context, unknown, false));
  // The same unknown id gives opposite answers. For a removed row, not having the shot is already
  // the wanted state; for any other row it means there is something to fetch.
  EXPECT_TRUE(ShotSync::holdsAnnouncedShot(context, unknown, true)) << "a removed row not held here";
  // Once the shot is gone, the row carrying deleted_at tells nothing new, so the answer that was
  // false above turns true.
  context.deleteObject(shot);
  EXPECT_TRUE(ShotSync::holdsAnnouncedShot(context, deleted, false));
  const QJsonObject keysOnly{{QStringLiteral("id"), same.value(QStringLiteral("id"))}};
  EXPECT_FALSE(ShotSync::holdsAnnouncedShot(context, keysOnly, false)) << "a row cut down to its keys is read by the catch-up";
}
