// The comments sheet's state between two members on the stand-in: sending with mentions, a
// failed send keeping the draft, deleting, reporting, blocking and unblocking, and a failed
// refresh keeping what was shown.
#include "ProjectsTestSupport.h"
#include "SyncTestSupport.h"
#include "backend/BackendClient.h"
#include "collab/CommentsModel.h"
#include "collab/CommentsSheet.h"
#include "collab/NotificationSync.h"
#include "collab/NotificationTexts.h"
#include "model/Membership.h"
#include "model/RoleTag.h"
#include "platform/Tr.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/MembershipSync.h"
#include "sync/ShotSync.h"
#include "ui/PlaceholderTextView.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace SyncTestSupport;
using namespace ProjectsTestSupport;

namespace {

struct Crew {
  std::unique_ptr<Machine> owner = newMember("cm-owner");
  std::unique_ptr<Machine> viewer = newMember("cm-viewer");
  std::unique_ptr<Machine> other = newMember("cm-other");
  QString viewerName = QStringLiteral("小柯") + uniqueName("n");
  QString otherName;
  Project *project = nullptr;
  Shot *shot = nullptr;

  Crew() {
    setNickname(*viewer, viewerName);
    otherName = viewerName + QStringLiteral("X");  // a name that begins with the viewer's
    setNickname(*other, otherName);
    project = serverProject(*owner, QStringLiteral("评论项目"));
    shot = addShot(owner->context(), project, 1, QStringLiteral("评论镜头"));
    run(ShotSync::saveAndPush(shot, nullptr, *owner->client));
    await(MembershipSync::addMember(project, viewerName, std::nullopt, PermissionLevel::viewOnly, owner->context(), *owner->client));
    await(MembershipSync::addMember(project, otherName, std::nullopt, PermissionLevel::canEdit, owner->context(), *owner->client));
  }
};

QList<NotificationSync::NotificationRow> mentionsOf(Machine &m) {
  QList<NotificationSync::NotificationRow> mentions;
  for (const auto &row : await(NotificationSync::fetchNotifications(40, *m.client)))
    if (row.kind == QLatin1String("comment") && row.is_mention) mentions << row;
  return mentions;
}

TEST(CommentsFlow, MentionsNotifyExactlyTheNamedMembers) {
  Crew crew;
  CommentsModel model(crew.shot, crew.project, crew.owner->userID(), *crew.owner->client);
  model.setDraft(QStringLiteral("请看 @"));
  EXPECT_EQ(model.mentionCandidates().size(), crew.project->members().size());
  model.setDraft(QStringLiteral("请看 @") + crew.otherName.right(3));
  ASSERT_EQ(model.mentionCandidates().size(), 1);
  model.insertMention(model.mentionCandidates().first());
  EXPECT_EQ(model.draft(), QStringLiteral("请看 @") + crew.otherName + QLatin1Char(' '));
  EXPECT_FALSE(model.mentionQuery().has_value());
  // The longer name holds the shorter one: both are sent, as the text cannot tell them apart.
  EXPECT_EQ(model.mentionedUserIDs().size(), 2);
  run(model.send());
  EXPECT_EQ(model.draft(), QString());
  ASSERT_EQ(model.comments().size(), 1);
  EXPECT_EQ(mentionsOf(*crew.other).size(), 1);
  EXPECT_EQ(mentionsOf(*crew.viewer).size(), 1);

  // Only the viewer named.
  model.setDraft(QStringLiteral("@") + crew.viewerName + QStringLiteral(" 你看"));
  EXPECT_EQ(model.mentionedUserIDs(), QStringList{crew.viewer->userIDText()});
  run(model.send());
  EXPECT_EQ(mentionsOf(*crew.viewer).size(), 2);
  EXPECT_EQ(mentionsOf(*crew.other).size(), 1);
  EXPECT_TRUE(mentionsOf(*crew.owner).isEmpty());
  EXPECT_EQ(model.mentionRanges(model.comments().last().body).size(), 1);
}

TEST(CommentsFlow, FailedSendKeepsTheDraftAndModerationWorksBetweenMembers) {
  Crew crew;
  CommentsModel owner(crew.shot, crew.project, crew.owner->userID(), *crew.owner->client);
  run(owner.load());
  // The owner's requests fail while `failing` says so: the sends, or everything.
  enum class Failing { nothing, sends, everything } failing = Failing::sends;
  CallRecorder recorder(*crew.owner);
  recorder.intercept = [&failing](const BackendRequest &request) -> std::optional<BackendResponse> {
    const bool send = request.url.path().endsWith(QLatin1String("/rpc/add_shot_comment"));
    if (failing == Failing::everything || (failing == Failing::sends && send))
      return errorResponse(503, QStringLiteral("XX000"), QStringLiteral("down"));
    return std::nullopt;
  };
  owner.setDraft(QStringLiteral("第一条"));
  run(owner.send());
  EXPECT_EQ(owner.draft(), QStringLiteral("第一条"));
  EXPECT_EQ(owner.sendError(), QStringLiteral("评论未发送，请重试。"));
  EXPECT_FALSE(owner.isSending());
  failing = Failing::nothing;
  run(owner.send());
  EXPECT_TRUE(owner.sendError().isEmpty());

  // The viewer comments; the viewer may delete only their own comment.
  CommentsModel viewer(crew.shot, crew.project, crew.viewer->userID(), *crew.viewer->client);
  viewer.setDraft(QStringLiteral("第二条"));
  run(viewer.send());
  ASSERT_EQ(viewer.comments().size(), 2);
  const auto mine = viewer.comments().last();
  const auto theirs = viewer.comments().first();
  EXPECT_TRUE(viewer.isMine(mine));
  EXPECT_EQ(viewer.rowMenuEntries(mine), QList<CommentsModel::MenuEntry>{CommentsModel::MenuEntry::remove});

  // The owner reports and blocks the viewer: their comment disappears at once.
  run(owner.load());
  EXPECT_TRUE(owner.mayDelete(mine));
  run(owner.report(mine.id, QStringLiteral("垃圾信息")));
  EXPECT_EQ(owner.moderationNotice(), QStringLiteral("已收到举报。我们会在 24 小时内处理明显违规的内容，感谢你的反馈。"));
  run(owner.block(crew.viewer->userID()));
  EXPECT_EQ(owner.visibleComments().size(), 1);
  EXPECT_EQ(owner.blockedUserName(crew.viewer->userID()), crew.viewerName);

  // A refresh that fails keeps the blocked author hidden and the thread on screen.
  failing = Failing::everything;
  run(owner.load());
  failing = Failing::nothing;
  EXPECT_EQ(owner.comments().size(), 2);
  EXPECT_EQ(owner.visibleComments().size(), 1);
  EXPECT_TRUE(owner.blockedUsers().contains(crew.viewer->userID()));
  // So does a sheet opened again.
  CommentsModel reopened(crew.shot, crew.project, crew.owner->userID(), *crew.owner->client);
  EXPECT_EQ(reopened.comments().size(), 2);

  run(owner.unblock(crew.viewer->userID()));
  EXPECT_EQ(owner.visibleComments().size(), 2);
  EXPECT_EQ(owner.moderationNotice(), QStringLiteral("已取消屏蔽。"));

  // The viewer cannot delete the owner's comment (the server refuses; nothing changes); the
  // owner deletes the viewer's.
  run(viewer.remove(theirs));
  EXPECT_EQ(viewer.comments().size(), 2);
  run(owner.remove(mine));
  EXPECT_EQ(owner.comments().size(), 1);
  run(owner.block(crew.owner->userID()));
  EXPECT_TRUE(owner.moderationNotice()->startsWith(QStringLiteral("屏蔽失败：")));
}

// Notifications are the user's, read on each device by its own last-seen time: marking them read
// on one device leaves them new on the other, and the backend keeps no read mark.
TEST(CommentsFlow, MentionsReachEveryDeviceAndAreMarkedReadPerDevice) {
  Crew crew;
  auto laptop = secondDevice(*crew.viewer);
  CommentsModel owner(crew.shot, crew.project, crew.owner->userID(), *crew.owner->client);
  owner.setDraft(QStringLiteral("@") + crew.viewerName + QStringLiteral(" 第一条"));
  run(owner.send());
  const auto desktopRows = mentionsOf(*crew.viewer);
  const auto laptopRows = mentionsOf(*laptop);
  ASSERT_EQ(desktopRows.size(), 1);
  EXPECT_EQ(laptopRows, desktopRows);
  double desktopSeen = 0, laptopSeen = 0;
  EXPECT_EQ(NotificationTexts::newCount(desktopRows, desktopSeen), 1);

  // "全部已读" on the desktop moves only the desktop's last-seen time.
  desktopSeen = desktopRows.first().createdAtSeconds();
  EXPECT_EQ(NotificationTexts::newCount(desktopRows, desktopSeen), 0);
  const auto laptopAgain = mentionsOf(*laptop);
  EXPECT_EQ(NotificationTexts::newCount(laptopAgain, laptopSeen), 1);
  EXPECT_FALSE(laptopAgain.first().read_at.has_value());

  // A later mention is new on both (made once the server's clock is past the first).
  ASSERT_TRUE(waitUntil([&] {
    return sql(QStringLiteral("SELECT extract(epoch FROM clock_timestamp())")).toDouble() > desktopSeen;
  }));
  owner.setDraft(QStringLiteral("@") + crew.viewerName + QStringLiteral(" 第二条"));
  run(owner.send());
  EXPECT_EQ(NotificationTexts::newCount(mentionsOf(*crew.viewer), desktopSeen), 1);
  EXPECT_EQ(NotificationTexts::newCount(mentionsOf(*laptop), laptopSeen), 2);
}

// A member picked with the mouse leaves the keyboard in the composer: what follows is typed into
// the draft, and no key reaches the page behind the sheet.
TEST(CommentsFlow, PickingAMentionWithTheMouseKeepsTypingInTheDraft) {
  Crew crew;
  QWidget window;
  auto *column = new QVBoxLayout(&window);
  auto *behind = new QPushButton(QStringLiteral("首页"), &window);  // a control of the page behind
  column->addWidget(behind);
  auto *sheet = new CommentsSheet(crew.shot, crew.project, crew.owner->userID(), *crew.owner->client, &window);
  column->addWidget(sheet);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QSignalSpy pressedBehind(behind, &QPushButton::clicked);
  sheet->editor()->setFocus();
  QTest::keyClicks(sheet->editor(), QStringLiteral("see @"));
  ASSERT_TRUE(sheet->mentionPicker()->isVisible());
  QAbstractButton *row = nullptr;
  for (auto *button : sheet->mentionPicker()->findChildren<QAbstractButton *>())
    if (button->isVisible() && button->accessibleName().contains(crew.viewerName) &&
        !button->accessibleName().contains(crew.otherName))
      row = button;
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), sheet->editor());
  EXPECT_EQ(sheet->editor()->toPlainText(), QStringLiteral("see @") + crew.viewerName + QLatin1Char(' '));
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" ok"));
  EXPECT_EQ(sheet->model().draft(), QStringLiteral("see @") + crew.viewerName + QStringLiteral("  ok"));
  EXPECT_EQ(sheet->editor()->toPlainText(), sheet->model().draft());
  EXPECT_EQ(pressedBehind.count(), 0);
  EXPECT_EQ(sheet->model().mentionedUserIDs(), QStringList{crew.viewer->userIDText()});
}

// The picker names each member's role as the project shows it, never the stored key.
TEST(CommentsFlow, MentionPickerShowsEachMembersRoleAndWholeInitial) {
  auto store = ModelStore::openInMemory();
  auto machine = signedOutMachine();
  ModelContext &context = store->mainContext();
  Project *project = addProject(context, QStringLiteral("提及"));
  Shot *shot = addShot(context, project, 1, QStringLiteral("镜头"));
  const struct {
    const char *name;
    RoleTag role;
    std::optional<QString> label;
    QString shown;
  } members[] = {{"林导", RoleTag::director, QStringLiteral("director"), qvtr("导演")},
                 {"\U0001F3AC阿杰", RoleTag::other, QStringLiteral("other"), QString()}};
  for (const auto &m : members) {
    auto *member = new Membership(QUuid::createUuid(), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                                  QString::fromUtf8(m.name), std::nullopt, m.role, m.label, PermissionLevel::canEdit,
                                  QDateTime::currentDateTimeUtc());
    context.insert(member);
    member->setProject(project);
  }
  CommentsSheet sheet(shot, project, std::nullopt, *machine->client);
  sheet.model().setDraft(QStringLiteral("@"));
  QStringList roles;
  for (auto *row : sheet.mentionPicker()->findChildren<QAbstractButton *>()) roles << row->accessibleDescription();
  EXPECT_EQ(roles, (QStringList{members[0].shown, QString()}));
  EXPECT_NE(members[0].shown, QStringLiteral("director"));
}

}  // namespace
