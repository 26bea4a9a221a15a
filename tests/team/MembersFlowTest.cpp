// The members panel and the join sheet against the stand-in, with two and three clients: invite
// links made, copied, listed, revoked, expired and accepted; permission and role changes and the
// removal as the removed member sees them; refusals of the server shown with their texts.
#include "TeamTestSupport.h"

#include "backend/BackendClient.h"
#include "model/Membership.h"
#include "model/Project.h"
#include "platform/HandledLinkMark.h"
#include "platform/Preferences.h"
#include "sync/MembershipSync.h"
#include "sync/ProjectPull.h"
#include "team/AddMemberSheet.h"
#include "team/JoinProjectSheet.h"
#include "team/MemberRow.h"
#include "team/MembersPanel.h"
#include "ui/Announcement.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace TeamTestSupport;
using namespace ProjectsTestSupport;
using SyncTestSupport::projectByID;
using SyncTestSupport::run;
using SyncTestSupport::sql;

namespace {

// A nullptr means the project has no live row for that user; the removal test waits for exactly
// that, so a dead row left in the list must not count. Ids are compared without regard to case
// because they are written in both cases across the app.
Membership *membershipOf(Project *project, const QString &userID) {
  for (Membership *m : project->members())
    if (m->isLive() && m->userID().compare(userID, Qt::CaseInsensitive) == 0) return m;
  return nullptr;
}

// Joins with the sheet as a person would: paste the text, press "加入", wait for the outcome.
QString joinWithSheet(Machine &machine, const QString &text, bool *closed = nullptr) {
  // The sheet opens with an empty link and gets its text through setLinkText, as a paste would;
  // the team tests hand the link to the constructor instead.
  JoinProjectSheet sheet(machine.context(), QString(), *machine.client);
  bool didClose = false;
  sheet.onClose = [&] { didClose = true; };
  sheet.setLinkText(text);
  sheet.join();
  // Two outcomes end the wait: the sheet closes after a join, or an error text stands after a
  // refusal. Feedback that is not an error does not end it, so a success counts once onClose has
  // run.
  waitFor([&] { return didClose || (sheet.feedback() && sheet.isFeedbackError()); });
  if (closed) *closed = didClose;
  // Read while the sheet still exists. No feedback at all comes back as an empty string, which
  // matches none of the texts the callers expect.
  return sheet.feedback().value_or(QString());
}

// Runs one project's invites through their life in a fixed order: the guest has to join before the
// link is revoked, and the second link can be made once the panel is no longer busy. The third
// client never gets in, so it can be used for every refused join.
TEST(MembersFlow, InviteLinkCreateCopyListRevokeExpireAndAccept) {
  auto owner = newMember("inv-owner");
  auto guest = newMember("inv-guest");
  auto late = newMember("inv-late");
  Project *project = serverProject(*owner, QStringLiteral("邀请测试"));

  // The cache is static and shared by all panels in the process, so entries from another test have
  // to go before the contains() below says anything about this one.
  MembersPanel::clearManagedInviteCache();
  MembersPanel::prefetchManagedInvites(project, guest->userIDText(), *owner->client);  // not the guest's to list
  MembersPanel::prefetchManagedInvites(project, owner->userIDText(), *owner->client);
  // This asks for the project's key, not for invites. The project has none yet, so the entry that
  // arrives is an empty list and still satisfies the wait.
  ASSERT_TRUE(waitFor([&] { return MembersPanel::managedInviteCache().contains(project->remoteID()); }));

  MembersPanel panel(project, owner->context(), *owner->client);
  run(panel.load());
  EXPECT_TRUE(panel.showsInviteSection());
  EXPECT_FALSE(panel.showsManagedInvites());  // no invites yet: the block stays hidden
  panel.setInvitePermission(PermissionLevel::canEdit);
  // A signal spy records what is emitted after it was made, so it has to exist before the first
  // press.
  QSignalSpy heard(&Announcement::Log::instance(), &Announcement::Log::announced);
  panel.copyInviteLink();
  panel.copyInviteLink();  // a second press while busy does nothing
  ASSERT_TRUE(waitFor([&] { return panel.isCopied(); }));
  // An assertion rather than an expectation, because first() on an empty spy is not allowed.
  ASSERT_EQ(heard.size(), 1);  // told once
  EXPECT_EQ(heard.first().at(0).toString(), QStringLiteral("邀请链接已复制"));
  const QString link = panel.inviteURL().value_or(QString());
  EXPECT_TRUE(link.contains(QStringLiteral("/invite/")));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), link);
  EXPECT_TRUE(HandledLinkMark::isHandled(Preferences::standard(), link));
  // The list is filled by a step of its own that may end after the link is copied, hence a second
  // wait. The shared cache is then expected to hold the same single invite.
  ASSERT_TRUE(waitFor([&] { return panel.managedInvites().size() == 1; }));
  EXPECT_EQ(MembersPanel::managedInviteCache().value(project->remoteID()).size(), 1);
  panel.rebuildNow();
  EXPECT_TRUE(panel.showsManagedInvites());
  // A press while the panel is busy does nothing. Without this wait the later copyInviteLink could
  // be swallowed, and the wait for the second link would run out.
  ASSERT_TRUE(waitFor([&] { return !panel.isInviteBusy(); }, 8000));

  // The guest joins with the copied link and gets the link's level.
  bool closed = false;
  // The words before the link and the full stop right after it check that the sheet picks the link
  // out of running text; a stop taken as part of the token would make the join fail.
  EXPECT_EQ(joinWithSheet(*guest, QStringLiteral("链接：") + link + QStringLiteral("。"), &closed), QStringLiteral("项目已加入"));
  EXPECT_TRUE(closed);
  Project *onGuest = projectByID(guest->context(), project->remoteID());
  // No pull happens between the join and this lookup, so it is the join itself that brings the
  // project into the guest's store.
  ASSERT_NE(onGuest, nullptr);
  EXPECT_EQ(run(MembershipSync::fetchPermission(onGuest, guest->context(), *guest->client)), PermissionLevel::canEdit);

  // A revoked link and an expired one no longer let anybody in.
  const InviteSync::ManagedInvite first = panel.managedInvites().first();
  panel.revokeManagedInvite(first);
  // A revoked invite stays in the list with its time of revocation set; it does not disappear. The
  // check for an empty list keeps first() valid if the list is being refilled.
  ASSERT_TRUE(waitFor([&] { return !panel.managedInvites().isEmpty() && panel.managedInvites().first().revokedAt; }));
  EXPECT_EQ(InviteTexts::statusText(panel.managedInvites().first()), QStringLiteral("已撤销"));
  // The third client tries here, not the guest: the guest is a member already, and that could hide
  // whether the link itself still works.
  EXPECT_EQ(joinWithSheet(*late, link), QStringLiteral("加入失败：链接无效或已过期"));

  panel.setInviteExpiry(ProjectInviteExpiry::oneDay);
  EXPECT_FALSE(panel.inviteURL().has_value());  // a new setting forgets the link shown
  panel.copyInviteLink();
  ASSERT_TRUE(waitFor([&] { return panel.inviteURL().has_value(); }));
  const QString second = *panel.inviteURL();
  EXPECT_NE(second, link);
  // The shortest way past a one-day expiry is to move the date in the database into the past. The
  // token is the last part of the link: from ".../invite/abc" the section at -1 gives "abc".
  sql(QStringLiteral("UPDATE project_invites SET expires_at = now() - interval '1 minute' WHERE token = '%1'")
          .arg(second.section(QLatin1Char('/'), -1)));
  // Expired and revoked links give the same text, so the person joining is not told which of the
  // two it was.
  EXPECT_EQ(joinWithSheet(*late, second), QStringLiteral("加入失败：链接无效或已过期"));
  EXPECT_EQ(projectByID(late->context(), project->remoteID()), nullptr);
  // Text without a link gets a message of its own, without the "加入失败" that starts the refusals
  // above.
  EXPECT_EQ(joinWithSheet(*late, QStringLiteral("abc")), QStringLiteral("没有识别到有效的分享链接"));
}

// The two clients have separate stores, so whatever the owner does reaches the member by way of
// the backend. That is why the owner's side is checked on the local objects and the member's side
// after a pull.
TEST(MembersFlow, RoleChangesAndRemovalReachTheMember) {
  auto owner = newMember("mem-owner");
  auto member = newMember("mem-member");
  Project *project = serverProject(*owner, QStringLiteral("成员测试"));

  AddMemberSheet sheet(project, {PermissionLevel::viewOnly, PermissionLevel::canEdit}, owner->context(), *owner->client);
  bool closed = false;
  sheet.onClose = [&] { closed = true; };
  // Without an account there is nobody to add. The detail text below is the one for view only,
  // which shows that this level is selected before anybody chooses; it is also the first in the
  // list passed in.
  EXPECT_FALSE(sheet.canAdd());
  EXPECT_EQ(sheet.detailText(), QStringLiteral("只能查看，不可修改"));
  // The random id makes an address that no registered user has, even if the database keeps
  // accounts from earlier runs.
  sheet.setAccount(QStringLiteral("nobody-") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral("@example.com"));
  sheet.add();
  // A refused add leaves the sheet open with its error, so the end of the busy state is what to
  // wait for; the successful add further down is recognised by the sheet closing.
  ASSERT_TRUE(waitFor([&] { return !sheet.isBusy(); }));
  EXPECT_EQ(sheet.error(), QStringLiteral("没有找到这个昵称或邮箱对应的注册用户"));
  // The spaces around the address have to be trimmed before the lookup, or the member would not be
  // found.
  sheet.setAccount(QStringLiteral("  ") + member->email + QStringLiteral(" "));
  sheet.setRole(QStringLiteral("摄影"));
  sheet.add();
  ASSERT_TRUE(waitFor([&] { return closed; }));

  MembersPanel panel(project, owner->context(), *owner->client);
  run(panel.load());
  Membership *m = membershipOf(project, member->userIDText());
  ASSERT_NE(m, nullptr);
  // The role is typed as a Chinese label and stored as a key: "摄影" becomes "cinematographer", just
  // as "导演" becomes "director" below.
  EXPECT_EQ(m->roleLabel(), QStringLiteral("cinematographer"));
  panel.changePermission(m, PermissionLevel::projectAdmin);
  // The new level shows locally before the server has answered, so the level alone would end this
  // wait too early. Requiring no pending changes holds it until the row has settled.
  ASSERT_TRUE(waitFor([&] { return m->isLive() && m->permission() == PermissionLevel::projectAdmin && !m->hasChanges(); }));
  panel.changeRole(m, QStringLiteral("导演"));
  EXPECT_EQ(m->roleLabel(), QStringLiteral("director"));  // shown at once

  // The member sees the new level from the backend.
  ASSERT_TRUE(waitFor([&] {
    // Each try pulls again and looks the project up afresh; until it has arrived the lookup gives
    // nullptr and the try counts as failed.
    run(ProjectSync::pull(member->context(), false, false, true, *member->client));
    Project *mine = projectByID(member->context(), project->remoteID());
    return mine && run(MembershipSync::fetchPermission(mine, member->context(), *member->client)) ==
                       PermissionLevel::projectAdmin;
  }));

  // Removed, the project leaves the member's library at the next pull.
  panel.rebuildNow();
  MemberRow *row = nullptr;
  // Comparing pointers is enough, since the rows and m come from the same context.
  for (MemberRow *r : panel.memberRows())
    if (r->member().membership == m) row = r;
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->removeEntryText(), QStringLiteral("移除成员"));
  row->chooseRemove();
  ASSERT_TRUE(waitFor([&] { return membershipOf(project, member->userIDText()) == nullptr; }));
  run(ProjectSync::pull(member->context(), false, false, true, *member->client));
  EXPECT_EQ(projectByID(member->context(), project->remoteID()), nullptr);
}

// The viewer's local copy is made to claim more than the server grants, so the panel sends the
// writes and the refusals come from the server. A level changed in advance on screen has to go
// back to its old value.
TEST(MembersFlow, RefusalsOfTheServerAreShownWithTheirTexts) {
  auto owner = newMember("ref-owner");
  auto viewer = newMember("ref-viewer");
  auto other = newMember("ref-other");
  Project *project = serverProject(*owner, QStringLiteral("拒绝测试"));
  run(MembershipSync::addMember(project, viewer->email, QString(), PermissionLevel::viewOnly, owner->context(), *owner->client));
  run(MembershipSync::addMember(project, other->email, QString(), PermissionLevel::viewOnly, owner->context(), *owner->client));
  run(ProjectSync::pull(viewer->context(), false, false, true, *viewer->client));
  Project *mine = projectByID(viewer->context(), project->remoteID());
  ASSERT_NE(mine, nullptr);
  // Pulling the project is not relied on for its members; they are fetched in this second step.
  // The three rows are the owner, the viewer and the other member.
  run(MembershipSync::pullMembers(mine, viewer->context(), false, true, *viewer->client));
  ASSERT_EQ(mine->members().size(), 3);  // the owner has a row of its own

  // The viewer's panel offers nothing.
  {
    // This panel is gone before the local level is altered below, so the next one starts from the
    // altered copy.
    MembersPanel panel(mine, viewer->context(), *viewer->client);
    run(panel.load());
    panel.rebuildNow();
    EXPECT_FALSE(panel.access().canManage());
    EXPECT_FALSE(panel.showsAddButton());
    EXPECT_FALSE(panel.showsInviteSection());
    for (MemberRow *row : panel.memberRows()) EXPECT_FALSE(row->hasMoreButton());
  }
  // A stale local copy that says "admin" lets the viewer try; the server refuses each write.
  membershipOf(mine, viewer->userIDText())->setPermission(PermissionLevel::projectAdmin);
  MembersPanel panel(mine, viewer->context(), *viewer->client);
  Membership *target = membershipOf(mine, other->userIDText());
  ASSERT_NE(target, nullptr);
  panel.changePermission(target, PermissionLevel::canEdit);
  // Shown at once, before the server has answered; after the refusal the same field must read view
  // only again.
  EXPECT_EQ(target->permission(), PermissionLevel::canEdit);
  ASSERT_TRUE(waitFor([&] { return panel.errorText().has_value(); }));
  // Just the start is compared, because the reason after the colon depends on the answer.
  EXPECT_TRUE(panel.errorText()->startsWith(QStringLiteral("更新权限失败：")));
  EXPECT_EQ(target->permission(), PermissionLevel::viewOnly);
  // The old text has to be cleared before the next action. Otherwise the next wait for an error
  // would be satisfied at once by the previous one.
  panel.clearError();
  panel.copyInviteLink();
  ASSERT_TRUE(waitFor([&] { return panel.errorText().has_value(); }));
  EXPECT_EQ(*panel.errorText(), QStringLiteral("无法生成邀请链接：需要项目所有者或可编辑权限，且该项目需已同步到云端。"));
  panel.clearError();
  // The row is put together by hand with nothing but its membership, which is all this removal
  // needs.
  EffectiveProjectMember row;
  row.membership = target;
  panel.removeMembership(row);
  ASSERT_TRUE(waitFor([&] { return panel.errorText().has_value(); }));
  EXPECT_TRUE(panel.errorText()->startsWith(QStringLiteral("移除成员失败：")));
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM memberships WHERE project_id = '%1'").arg(SyncTestSupport::lower(project->remoteID()))),
            QStringLiteral("3"));
}

}  // namespace
