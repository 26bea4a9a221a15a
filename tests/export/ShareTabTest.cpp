// The share tab against the stand-in: who sees it, the public link switched by the owner and
// refused to an editor, view-only invites, and pictures in both appearances.
#include "AppearanceTest.h"
#include "AccessibilityAudit.h"
#include "BuildPaths.h"
#include "ProjectsTestSupport.h"
#include "export/ExportSheet.h"
#include "export/ShareTab.h"
#include "model/Project.h"
#include "platform/HandledLinkMark.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "sync/InviteSync.h"
#include "sync/MembershipSync.h"
#include "sync/ShareLinkSync.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsToggle.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace ProjectsTestSupport;

namespace {

struct Sheet {
  QTemporaryDir dir;
  Preferences prefs{dir.filePath(QStringLiteral("prefs.json"))};
  std::unique_ptr<ExportSheet> sheet;
  Sheet(Machine &machine, Project &project) {
    sheet = std::make_unique<ExportSheet>(project, std::nullopt, false, prefs);
    sheet->enableSharing(machine.userIDText(), machine.context(), *machine.client);
  }
  ShareTab &tab() { return *sheet->shareTab(); }
  bool permissionArrived() {
    return QTest::qWaitFor([&] { return sheet->syncedPermission().has_value(); }, 10000);
  }
};

// The project as another member's store holds it: same id, owned by `owner`.
Project *memberCopy(Machine &member, const Project &project, const std::optional<QString> &owner) {
  Project *copy = SyncTestSupport::addProject(member.context(), project.name());
  copy->setRemoteID(project.remoteID());
  copy->setOwnerID(owner);
  return copy;
}

}  // namespace

TEST(ShareTab, OwnerSwitchesThePublicLinkAndCopiesIt) {
  auto owner = newMember("share-owner");
  Project *project = serverProject(*owner);
  Sheet s(*owner, *project);
  EXPECT_TRUE(s.sheet->canManageSharing());  // the owner at once, before the fetched level
  EXPECT_FALSE(s.sheet->tabSwitch()->isHidden());
  s.sheet->setTab(ExportSheet::Tab::share);
  ASSERT_TRUE(s.sheet->showsShareTab());
  EXPECT_FALSE(s.tab().shareEnabled());  // no link yet: shown as off

  await(s.tab().toggleShareLink());
  ASSERT_TRUE(s.tab().shareEnabled());
  ASSERT_TRUE(s.tab().shareURL());
  EXPECT_TRUE(s.tab().shareURL()->contains(QLatin1String("/s/")));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), *s.tab().shareURL());
  EXPECT_EQ(s.sheet->statusText(), QStringLiteral("公开链接已开启并复制"));
  EXPECT_FALSE(s.tab().shareCopied());  // switching on copies without the copied mark
  EXPECT_FALSE(s.tab().shareBusy());
  const auto onServer = await(ShareLinkSync::fetchStatus(project, *owner->client));
  ASSERT_TRUE(onServer);
  EXPECT_TRUE(onServer->enabled);
  EXPECT_TRUE(s.tab().shareURL()->endsWith(onServer->token));

  // A new sheet reads the state when the tab comes into view.
  Sheet again(*owner, *project);
  again.sheet->setTab(ExportSheet::Tab::share);
  EXPECT_TRUE(QTest::qWaitFor([&] { return again.tab().shareEnabled(); }, 10000));
  EXPECT_EQ(again.tab().shareURL(), s.tab().shareURL());

  // Copy from the box: copied mark for 2 s.
  QGuiApplication::clipboard()->clear();
  s.tab().copyShareLink(*s.tab().shareURL());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), *s.tab().shareURL());
  EXPECT_TRUE(s.tab().shareCopied());
  EXPECT_EQ(s.sheet->statusText(), QStringLiteral("公开链接已复制"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !s.tab().shareCopied(); }, 4000));

  // Off: no message, the link goes away, the server keeps it disabled.
  await(s.tab().toggleShareLink());
  EXPECT_FALSE(s.tab().shareEnabled());
  EXPECT_FALSE(s.tab().shareURL());
  EXPECT_TRUE(s.sheet->statusText().isEmpty());
  EXPECT_FALSE(await(ShareLinkSync::fetchStatus(project, *owner->client))->enabled);
}

// The tab shown while the interface language changes: its sections are made again in the new one,
// the keys on the same control.
TEST(ShareTab, FollowsALanguageChange) {
  auto owner = newMember("share-language");
  Project *project = serverProject(*owner);
  LanguagePreferences::shared().setSelection(AppLanguage::japanese);
  LanguagePreferences::shared().applyTranslations();
  Sheet s(*owner, *project);
  s.sheet->setTab(ExportSheet::Tab::share);
  s.sheet->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(s.sheet.get()));
  QApplication::setActiveWindow(s.sheet.get());
  const auto texts = [&s] {
    QStringList found;
    for (QLabel *label : s.tab().findChildren<QLabel *>())
      if (label->isVisibleTo(&s.tab())) found << label->text();
    return found;
  };
  const char *keys[] = {"给客户看", "邀请协作者", "公开查看链接"};
  for (const char *key : keys) ASSERT_TRUE(texts().contains(qvtr(key))) << key;
  s.tab().shareSwitch()->setFocus(Qt::TabFocusReason);
  const QString japanese = qvtr(keys[0]);

  LanguagePreferences::shared().setSelection(AppLanguage::traditional);
  ASSERT_NE(qvtr(keys[0]), japanese);
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return std::all_of(std::begin(keys), std::end(keys), [&](const char *key) { return texts().contains(qvtr(key)); });
  }, 10000)) << texts().join(u'|').toStdString();
  EXPECT_FALSE(texts().contains(japanese));
  EXPECT_EQ(s.sheet->focusWidget(), s.tab().shareSwitch());
  LanguagePreferences::shared().setSelection(AppLanguage::simplified);
  LanguagePreferences::shared().applyTranslations();
}

TEST(ShareTab, InviteIsViewOnlyForSevenDaysCopiedAndMarkedHandled) {
  auto owner = newMember("share-inv");
  Project *project = serverProject(*owner);
  Sheet s(*owner, *project);
  s.sheet->setTab(ExportSheet::Tab::share);
  const QDateTime pressed = QDateTime::currentDateTimeUtc();
  s.tab().copyInviteLink();
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.tab().inviteURL().has_value(); }, 10000));
  const QString link = *s.tab().inviteURL();
  EXPECT_TRUE(link.contains(QLatin1String("/invite/")));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), link);
  EXPECT_TRUE(HandledLinkMark::isHandled(s.prefs, link));
  EXPECT_EQ(s.sheet->statusText(), QStringLiteral("邀请链接已复制"));
  EXPECT_TRUE(s.tab().copied());
  EXPECT_TRUE(s.tab().busyInvite());
  EXPECT_FALSE(s.tab().inviteButton()->isEnabled());
  s.tab().copyInviteLink();  // a press while busy makes nothing

  const auto invites = await(InviteSync::listInvites(project, *owner->client));
  ASSERT_EQ(invites.size(), 1);
  EXPECT_TRUE(link.endsWith(invites[0].token));
  EXPECT_EQ(invites[0].permission, PermissionLevel::viewOnly);
  EXPECT_EQ(invites[0].role, RoleTag::other);
  ASSERT_TRUE(invites[0].expiresAt);
  EXPECT_LE(std::abs(invites[0].expiresAt->secsTo(pressed.addDays(7))), 60);

  EXPECT_TRUE(QTest::qWaitFor([&] { return !s.tab().busyInvite(); }, 5000));
  EXPECT_FALSE(s.tab().copied());
  EXPECT_TRUE(s.tab().inviteButton()->isEnabled());
  // The next press makes a new link; the earlier one stays valid.
  s.tab().copyInviteLink();
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.tab().inviteURL() != link; }, 10000));
  const auto both = await(InviteSync::listInvites(project, *owner->client));
  EXPECT_EQ(both.size(), 2);
  for (const auto &invite : both) EXPECT_TRUE(invite.isActive());
}

// Who reaches the tab: an editor never; an admin once the fetched level says so. What the
// backend refuses reaches the user with its message.
TEST(ShareTab, OnlyOwnerAndAdminsManageTheLink) {
  auto owner = newMember("share-own2");
  auto editor = newMember("share-edit");
  auto admin = newMember("share-admin");
  Project *project = serverProject(*owner);
  await(MembershipSync::addMember(project, editor->email, std::nullopt, PermissionLevel::canEdit, owner->context(),
                                  *owner->client));
  await(MembershipSync::addMember(project, admin->email, std::nullopt, PermissionLevel::projectAdmin,
                                  owner->context(), *owner->client));

  Sheet asEditor(*editor, *memberCopy(*editor, *project, owner->userIDText()));
  asEditor.sheet->setTab(ExportSheet::Tab::share);
  ASSERT_TRUE(asEditor.permissionArrived());
  EXPECT_EQ(asEditor.sheet->syncedPermission(), PermissionLevel::canEdit);
  EXPECT_FALSE(asEditor.sheet->canManageSharing());
  EXPECT_TRUE(asEditor.sheet->tabSwitch()->isHidden());
  EXPECT_FALSE(asEditor.sheet->showsShareTab());  // the export tab shows although `share` was chosen
  await(asEditor.tab().toggleShareLink());         // the action asks the rule again
  EXPECT_FALSE(asEditor.tab().shareBusy());
  EXPECT_FALSE(await(ShareLinkSync::fetchStatus(project, *owner->client)));

  // A copy without an owner counts as owned: the tab shows and the backend refuses.
  Sheet unowned(*editor, *memberCopy(*editor, *project, std::nullopt));
  ASSERT_TRUE(unowned.sheet->canManageSharing());
  unowned.sheet->setTab(ExportSheet::Tab::share);
  await(unowned.tab().toggleShareLink());
  EXPECT_EQ(unowned.sheet->statusText(), QStringLiteral("只有项目所有者或项目管理员可以管理公开链接。"));
  EXPECT_FALSE(unowned.tab().shareEnabled());
  EXPECT_FALSE(unowned.tab().shareBusy());
  EXPECT_TRUE(unowned.tab().shareSwitch()->isEnabled());
  EXPECT_FALSE(await(ShareLinkSync::fetchStatus(project, *owner->client)));

  // The admin gains the tab in place when the fetched level arrives, and may switch the link.
  Sheet asAdmin(*admin, *memberCopy(*admin, *project, owner->userIDText()));
  EXPECT_FALSE(asAdmin.sheet->canManageSharing());  // no local membership yet
  ASSERT_TRUE(asAdmin.permissionArrived());
  EXPECT_TRUE(asAdmin.sheet->canManageSharing());
  EXPECT_FALSE(asAdmin.sheet->tabSwitch()->isHidden());
  asAdmin.sheet->setTab(ExportSheet::Tab::share);
  await(asAdmin.tab().toggleShareLink());
  EXPECT_TRUE(asAdmin.tab().shareEnabled());
  EXPECT_TRUE(await(ShareLinkSync::fetchStatus(project, *owner->client))->enabled);
}

class ShareTabPictures : public AppearanceTest {};

TEST_P(ShareTabPictures, LinkOnAndInviteMade) {
  auto owner = newMember("share-pic");
  Project *project = serverProject(*owner, QStringLiteral("分享项目"));
  Sheet s(*owner, *project);
  s.sheet->setClientReview([] {});
  s.sheet->setTab(ExportSheet::Tab::share);
  await(s.tab().toggleShareLink());
  s.tab().copyInviteLink();
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.tab().inviteURL().has_value(); }, 10000));
  s.sheet->resize(520, 640);
  s.sheet->show();
  ASSERT_TRUE(Pictures::settle());
  EXPECT_TRUE(AccessibilityAudit::findings(s.sheet.get()).isEmpty())
      << AccessibilityAudit::findings(s.sheet.get()).join(u'\n').toStdString();
  const Pictures::Picture picture = Pictures::save(s.sheet->grab().toImage(), pictureName("export-share-tab"));
  const QImage &image = picture.image;
  EXPECT_TRUE(picture.saved);
  EXPECT_GT(picture.colours, 20);
  // Every shown label is drawn, the link's and the invitation's among them.
  EXPECT_TRUE(Pictures::blankTexts(*s.sheet, image).isEmpty())
      << Pictures::blankTexts(*s.sheet, image).join(u'|').toStdString();
  const int grey = qGray(image.pixel(image.width() - 6, image.height() - 20));
  if (std::string_view(GetParam()) == "dark") EXPECT_LT(grey, 90);
  else EXPECT_GT(grey, 180);
  // The share tab has no footer: the export button is not shown.
  for (const auto *button : s.sheet->findChildren<SettingsButton *>()) {
    if (button->accessibleName() == s.sheet->exportButtonTitle()) {
      EXPECT_FALSE(button->isVisible());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Appearances, ShareTabPictures, testing::Values("light", "dark"));
