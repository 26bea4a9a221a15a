// The menus of the comments and client review sheets are the kit's own: a comment row's entries
// follow the reader's rights and mark what destroys, the blocked-users manager unblocks, and a
// review link is shared by copying or opening it, never by a plain copy on click.
#include "Pictures.h"
#include "ProjectsTestSupport.h"
#include "SyncTestSupport.h"
#include "backend/BackendClient.h"
#include "collab/ClientReviewModel.h"
#include "collab/ClientReviewSheet.h"
#include "collab/ClientReviewSync.h"
#include "collab/CommentsModel.h"
#include "collab/CommentsSheet.h"
#include "collab/ShotCommentSync.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/MembershipSync.h"
#include "sync/ShotSync.h"
#include "ui/Announcement.h"
#include "ui/ContextMenuController.h"
#include "ui/ContextMenuPanel.h"
#include "ui/KitButton.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace SyncTestSupport;
using namespace ProjectsTestSupport;

namespace {

// "title" or "title!" for a destructive entry.
QStringList described(const QList<MenuEntry> &entries) {
  // Folding the flag into the text lets one list comparison check order, titles and
  // destructiveness together. What an entry's action does is not covered here.
  QStringList out;
  for (const MenuEntry &e : entries) out << e.title + (e.destructive ? QStringLiteral("!") : QString());
  return out;
}

// Two members share one shot: the viewer's sheet is shown and clicked, while the owner's sheet is
// only asked for its menu. The table of expected entries comes first, and the clicks after it are
// compared with the same table.
TEST(CollabMenus, CommentRowsAndBlockedUsersUseTheKitMenu) {
  auto owner = newMember("mn-owner");
  auto viewer = newMember("mn-viewer");
  // The name has to be unique because the viewer is added to the project by it further down.
  const QString viewerName = uniqueName("mnv");
  setNickname(*viewer, viewerName);
  Project *project = serverProject(*owner, QStringLiteral("菜单项目"));
  Shot *shot = addShot(owner->context(), project, 1, QStringLiteral("菜单镜头"));
  // The shot is pushed before anyone comments, since comments address it by its remote id.
  run(ShotSync::saveAndPush(shot, nullptr, *owner->client));
  // View-only rights are what keep the delete entry off the owner's comment in the viewer's sheet.
  await(MembershipSync::addMember(project, viewerName, std::nullopt, PermissionLevel::viewOnly, owner->context(), *owner->client));
  // The owner comments first and the viewer second; the first() and last() lookups below depend on
  // this order.
  run(ShotCommentSync::addComment(shot->remoteID(), QStringLiteral("所有者的"), {}, *owner->client));
  run(ShotCommentSync::addComment(shot->remoteID(), QStringLiteral("观众的"), {}, *viewer->client));

  CommentsSheet mine(shot, project, viewer->userID(), *viewer->client);
  mine.show();
  // Both comments must have arrived before they are picked out, because with a single one loaded
  // first() and last() would be the same row.
  waitUntil([&] { return mine.model().comments().size() == 2; }, 10000);
  const auto ownerComment = mine.model().comments().first();
  const auto viewerComment = mine.model().comments().last();
  CommentsSheet owners(shot, project, owner->userID(), *owner->client);
  struct Case {
    const char *name;
    // Held by reference, so both sheets must outlive the table.
    const CommentsSheet &sheet;
    ShotCommentSync::CommentRow row;
    QStringList entries;
  };
  ShotCommentSync::CommentRow anonymous = ownerComment;
  // Without an author there is nobody to block, so only the report entry is expected to remain.
  anonymous.author_id.reset();
  const std::vector<Case> cases = {
      {"own comment", mine, viewerComment, {QStringLiteral("删除评论!")}},
      {"another's, read only", mine, ownerComment, {QStringLiteral("举报评论"), QStringLiteral("屏蔽此人!")}},
      {"another's, with edit rights", owners, viewerComment,
       {QStringLiteral("删除评论!"), QStringLiteral("举报评论"), QStringLiteral("屏蔽此人!")}},
      {"without author", mine, anonymous, {QStringLiteral("举报评论")}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(described(c.sheet.rowMenu(c.row)), c.entries);
  }

  // A right click on the owner's comment opens the kit's menu; "举报评论" asks for a reason.
  QWidget *ownerRow = nullptr;
  // Hidden rows are skipped, and the first visible one is taken for the owner's comment. The
  // report target's id checked below confirms that choice.
  for (QWidget *row : mine.findChildren<QWidget *>(QStringLiteral("commentRow")))
    if (row->isVisible() && !ownerRow) ownerRow = row;
  ASSERT_NE(ownerRow, nullptr);
  // The event carries the same point twice, in the row's own coordinates and in global ones. It is
  // sent rather than posted, so the handler has finished when the next line asks whether the menu
  // is open.
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(20, 10), ownerRow->mapToGlobal(QPoint(20, 10)));
  QCoreApplication::sendEvent(ownerRow, &rightClick);
  ASSERT_TRUE(mine.menus()->isOpen());
  EXPECT_EQ(described(mine.menus()->rootPanel()->entries()), cases[1].entries);
  // Row 0 is the report entry, as cases[1] lists it before the blocking one.
  mine.menus()->rootPanel()->clickRow(0);
  ASSERT_TRUE(Pictures::settle());
  EXPECT_FALSE(mine.menus()->isOpen());
  ASSERT_TRUE(mine.model().reportTarget().has_value());
  EXPECT_EQ(mine.model().reportTarget()->id, ownerComment.id);
  // Withdraws the pending report so that it does not stay open during the blocking steps.
  mine.model().setReportTarget(std::nullopt);

  // Blocked, the owner appears in the manager's menu, from which they are unblocked.
  run(mine.model().block(owner->userID()));
  mine.model().clearModerationNotice();
  // A widget dropped with deleteLater() remains a child until its deferred delete runs, so
  // findChild() could otherwise return an outdated button.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // rebuilt rows and bars
  auto *manager = mine.findChild<QAbstractButton *>(QStringLiteral("blockedManager"));
  ASSERT_NE(manager, nullptr);
  manager->click();
  ASSERT_TRUE(mine.menus()->isOpen());
  const QList<MenuEntry> blocked = mine.menus()->rootPanel()->entries();
  // One blocked member gives one entry. The assertion also guards the call to first() below.
  ASSERT_EQ(blocked.size(), 1);
  EXPECT_TRUE(blocked.first().title.startsWith(QStringLiteral("取消屏蔽 · ")));
  mine.menus()->rootPanel()->clickRow(0);
  // Unblocking finishes some time after the click. The expectation that follows turns a wait that
  // ran out into a failure.
  waitUntil([&] { return mine.model().blockedUsers().isEmpty(); }, 10000);
  EXPECT_TRUE(mine.model().blockedUsers().isEmpty());
  ASSERT_TRUE(Pictures::settle());
  // The button's own deferred delete must have run too, or the lookup would still find it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(mine.findChild<QAbstractButton *>(QStringLiteral("blockedManager")), nullptr);
}

// The first half checks the menu built from a bare link and keeps its entries; the second half
// expects the same titles from the button in a real sheet.
TEST(CollabMenus, ReviewLinksAreSharedThroughTheShareMenu) {
  const QUrl link(QStringLiteral("https://web.example/r/Abc123Def456Ghi"));
  const QList<MenuEntry> entries = ClientReviewSheet::shareMenu(link);
  EXPECT_EQ(described(entries), QStringList({QStringLiteral("复制链接"), QStringLiteral("在浏览器中打开")}));
  QGuiApplication::clipboard()->clear();
  // The spy records only signals sent after its creation, so it has to exist before the action
  // runs.
  QSignalSpy heard(&Announcement::Log::instance(), &Announcement::Log::announced);
  entries.first().action();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), link.toString());
  ASSERT_EQ(heard.size(), 1);
  EXPECT_EQ(heard.first().at(0).toString(), QStringLiteral("已复制"));
  // A script link gets no menu at all, so it can be neither copied nor opened from here.
  EXPECT_TRUE(ClientReviewSheet::shareMenu(QUrl(QStringLiteral("javascript:alert(1)"))).isEmpty());

  // In the sheet, the enabled share control of a published version opens that menu.
  auto owner = newMember("mn-share");
  Project *project = serverProject(*owner, QStringLiteral("分享项目"));
  // Published before the sheet is created, so a version is there to be loaded.
  await(ClientReviewSync::publish(project->remoteID(), QUuid::createUuid(), QString(), *owner->client));
  ClientReviewSheet sheet(project, owner->context(), *owner->client);
  sheet.show();
  waitUntil([&] { return !sheet.model().versions().isEmpty(); }, 10000);
  // The button may exist before it is enabled, so both are awaited. It is looked up afresh on each
  // call, as no pointer may be kept across a rebuild.
  ASSERT_TRUE(Pictures::settle([&] {
    auto *button = sheet.findChild<QAbstractButton *>(QStringLiteral("shareLink"));
    return button && button->isEnabled();
  }));
  auto *share = sheet.findChild<QAbstractButton *>(QStringLiteral("shareLink"));
  ASSERT_NE(share, nullptr);
  ASSERT_TRUE(share->isEnabled());
  // The first half left its link on the clipboard, which would make the check for an empty one
  // fail.
  QGuiApplication::clipboard()->clear();
  share->click();
  ASSERT_TRUE(sheet.menus()->isOpen());
  EXPECT_EQ(described(sheet.menus()->rootPanel()->entries()), described(entries));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());  // nothing copied by the click itself
  sheet.menus()->rootPanel()->clickRow(0);
  // Only the ending is compared: "/r/" and the token of the first listed version. The address in
  // front of it is left open.
  EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(
      QStringLiteral("/r/") + sheet.model().versions().first().token));
}

}  // namespace
