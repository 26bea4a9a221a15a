// The activity feed against the stand-in: every kind of change the server records is read and
// worded, and restore and revert (of images past the limit too) work for an editor and are
// refused for a viewer. An edit that lost to a newer one is shown as the winner's change, and its
// revert brings the lost text back.
#include "ProjectsTestSupport.h"
#include "SyncTestSupport.h"
#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "collab/ActivityFeed.h"
#include "collab/ShotCommentSync.h"
#include "model/Membership.h"
#include "model/Project.h"
#include "model/ReferenceImageHistory.h"
#include "model/Shot.h"
#include "model/UnsyncedFields.h"
#include "sync/MembershipSync.h"
#include "sync/ShotSync.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using namespace SyncTestSupport;
using namespace ProjectsTestSupport;
using ActivitySync::ActItem;
using ActivitySync::ActType;

namespace {

QString feedSentence(const ActItem &item) {
  QString out;
  for (const auto &seg : item.segs) out += seg.kind == ActivitySync::ActSeg::Kind::status ? rawValue(seg.status) : seg.text;
  return out;
}

const ActItem *findItem(const QList<ActItem> &items, const QString &words) {
  for (const ActItem &item : items)
    if (feedSentence(item).contains(words)) return &item;
  return nullptr;
}

TEST(ActivityFeed, EveryKindOfChangeIsShownAndEditorsRestoreAndRevert) {
  auto owner = newMember("act-owner");
  auto viewer = newMember("act-viewer");
  const QString ownerName = QStringLiteral("林导") + uniqueName("n");
  const QString viewerName = QStringLiteral("阿") + uniqueName("May");
  setNickname(*owner, ownerName);
  setNickname(*viewer, viewerName);
  Project *project = serverProject(*owner, QStringLiteral("动态项目"));
  Shot *shot = addShot(owner->context(), project, 1, QStringLiteral("街角"));
  shot->setShotNumber(QStringLiteral("03"));
  shot->setSize(QStringLiteral("中景"));
  run(ShotSync::saveAndPush(shot, nullptr, *owner->client));
  Shot *doomed = addShot(owner->context(), project, 2, QStringLiteral("多余"));
  doomed->setShotNumber(QStringLiteral("09"));
  run(ShotSync::saveAndPush(doomed, nullptr, *owner->client));
  await(MembershipSync::addMember(project, viewerName, std::nullopt, PermissionLevel::viewOnly, owner->context(), *owner->client));

  shot->setSize(QStringLiteral("特写"));
  run(ShotSync::saveAndPush(shot, nullptr, *owner->client));
  run(ShotCommentSync::addComment(shot->remoteID(), QStringLiteral("再亮一点"), {}, *viewer->client));
  const QUuid doomedID = doomed->remoteID();
  run(ShotSync::deleteShot(doomedID, &owner->context(), *owner->client));

  ActivityFeed feed(project, false, owner->userID(), owner->context(), *owner->client);
  run(feed.load());
  const QList<ActItem> items = feed.items();
  ASSERT_GE(items.size(), 6);
  const ActItem *created = findItem(items, QStringLiteral(" 创建了项目 动态项目"));
  const ActItem *added = findItem(items, QStringLiteral(" 添加了 镜号 03"));
  const ActItem *edited = findItem(items, QStringLiteral("的景别由 中景 改为 特写"));
  const ActItem *commented = findItem(items, QStringLiteral(" 评论了 镜号 03"));
  const ActItem *deleted = findItem(items, QStringLiteral(" 删除了 镜号 09"));
  const ActItem *joined = findItem(items, QStringLiteral(" 加入了项目，权限：仅查看"));
  ASSERT_TRUE(created && added && edited && commented && deleted && joined) << items.size();
  EXPECT_EQ(created->segs.first().text, ownerName);
  EXPECT_EQ(commented->segs.first().text, viewerName);
  EXPECT_EQ(commented->comment, QStringLiteral("再亮一点"));
  EXPECT_EQ(joined->segs.first().text, viewerName);
  EXPECT_EQ(edited->type, ActType::edit);

  // Filters and sections.
  feed.setFilter(ActivityFeed::Filter::member);
  const QList<ActItem> members = feed.filteredItems();
  EXPECT_FALSE(members.isEmpty());
  EXPECT_TRUE(std::all_of(members.begin(), members.end(), [](const ActItem &i) { return i.type == ActType::member; }));
  feed.setFilter(ActivityFeed::Filter::all);
  ASSERT_FALSE(feed.sections().isEmpty());
  EXPECT_EQ(feed.sections().first().label, QStringLiteral("今天"));

  // A viewer sees the feed but may neither restore nor revert (and the server refuses anyway).
  Project *viewerCopy = mirror(*viewer, project);
  viewerCopy->setOwnerID(owner->userIDText());
  ActivityFeed viewerFeed(viewerCopy, false, viewer->userID(), viewer->context(), *viewer->client);
  run(viewerFeed.load());
  EXPECT_FALSE(viewerFeed.mayAct());
  run(viewerFeed.restore(*deleted));
  EXPECT_FALSE(viewerFeed.isRestored(deleted->id));
  const QJsonObject params{{QStringLiteral("p_event_id"), deleted->restoreEventID->toString(QUuid::WithoutBraces)}};
  EXPECT_THROW(await(viewer->client->rpc(QStringLiteral("restore_shot"), params)), BackendError);
  EXPECT_EQ(sql(QStringLiteral("SELECT deleted_at IS NULL FROM shots WHERE id = '%1'").arg(lower(doomedID))), QStringLiteral("f"));

  // The owner restores the deleted shot and reverts the size change.
  EXPECT_TRUE(feed.mayAct());
  run(feed.restore(*deleted));
  EXPECT_TRUE(feed.isRestored(deleted->id));
  EXPECT_EQ(sql(QStringLiteral("SELECT deleted_at IS NULL FROM shots WHERE id = '%1'").arg(lower(doomedID))), QStringLiteral("t"));
  run(feed.revert(*edited));
  EXPECT_TRUE(feed.isReverted(edited->id));
  EXPECT_EQ(shot->size(), QStringLiteral("中景"));
  EXPECT_EQ(sql(QStringLiteral("SELECT size FROM shots WHERE id = '%1'").arg(lower(shot->remoteID()))), QStringLiteral("中景"));

  // Reverting a change that removed six images, after five others were added: the first nine
  // are stored (the restored six, then three of the later ones) and the two left out are reported.
  const QString keys = lower(project->remoteID()) + QLatin1Char('/') + lower(shot->remoteID()) + QLatin1Char('/');
  QStringList six, five;
  for (int i = 0; i < 6; ++i) six << keys + QStringLiteral("f%1.jpg").arg(i);
  for (int i = 0; i < 5; ++i) five << keys + QStringLiteral("n%1.jpg").arg(i);
  shot->setAllRefImagePaths(five);
  run(ShotSync::saveAndPush(shot, nullptr, *owner->client));
  ActItem removal;
  removal.id = QUuid::createUuid();
  removal.revertEntityID = shot->remoteID();
  removal.revertImages = ReferenceImageHistory::Change{six, {}};
  run(feed.revert(removal));
  EXPECT_EQ(shot->allRefImagePaths(), six + five.mid(0, 3));
  EXPECT_EQ(feed.revertNotice(), QStringLiteral("图册已满，2 张图片未恢复"));
  EXPECT_EQ(sql(QStringLiteral("SELECT cardinality(ref_image_paths) FROM shots WHERE id = '%1'").arg(lower(shot->remoteID()))),
            QStringLiteral("9"));
}

// A member's offline edit loses to the owner's later one: the feed names the owner, and the member
// gets the lost text back by reverting that entry.
TEST(ActivityFeed, AnEditThatLostIsTheWinnersEntryAndItsRevertBringsItBack) {
  auto owner = newMember("lost-owner");
  auto editor = newMember("lost-editor");
  const QString ownerName = QStringLiteral("林导") + uniqueName("n");
  setNickname(*owner, ownerName);
  Project *project = serverProject(*owner, QStringLiteral("冲突项目"));
  Shot *shot = addShot(owner->context(), project, 1, QStringLiteral("街角"));
  run(ShotSync::saveAndPush(shot, nullptr, *owner->client));
  sql(QStringLiteral("INSERT INTO public.memberships (project_id, user_id, permission) VALUES ('%1', '%2', 'editor')")
          .arg(lower(project->remoteID()), lower(editor->userID())));
  Project *mine = mirror(*editor, project);
  mine->setOwnerID(owner->userIDText());
  run(MembershipSync::pullMembers(mine, editor->context(), false, true, *editor->client));
  run(ShotSync::pullShots(mine, editor->context(), false, true, *editor->client));
  Shot *copy = shotByID(mine, shot->remoteID());
  ASSERT_NE(copy, nullptr);

  copy->setContent(QStringLiteral("离线写的"));
  UnsyncedFields offline;
  offline.mark(QStringLiteral("content"), QDateTime::currentDateTimeUtc().addSecs(-3600));
  copy->setUnsyncedFields(offline);
  copy->setNeedsSync(true);
  editor->context().save();
  shot->setContent(QStringLiteral("导演改的"));
  run(ShotSync::saveAndPush(shot, nullptr, *owner->client));
  run(ShotSync::pushAllPending(editor->context(), mine, *editor->client));
  ASSERT_EQ(copy->content(), QStringLiteral("导演改的"));

  ActivityFeed feed(mine, false, editor->userID(), editor->context(), *editor->client);
  run(feed.load());
  std::optional<ActItem> lost;  // a copy: the revert reloads the feed's items
  for (const ActItem &item : feed.items())
    for (const auto &change : item.revertChanges)
      if (change.from == QStringLiteral("离线写的")) lost = item;
  ASSERT_TRUE(lost.has_value());
  EXPECT_EQ(lost->segs.first().text, ownerName);
  ASSERT_TRUE(feed.mayAct());
  run(feed.revert(*lost));
  EXPECT_TRUE(feed.isReverted(lost->id));
  EXPECT_EQ(copy->content(), QStringLiteral("离线写的"));
  EXPECT_EQ(sql(QStringLiteral("SELECT content FROM shots WHERE id = '%1'").arg(lower(shot->remoteID()))),
            QStringLiteral("离线写的"));
}

}  // namespace
