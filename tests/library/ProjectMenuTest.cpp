// The project menu's entries per access level, ownership, team and shots, and what its entries do.
#include "LibraryTestSupport.h"

#include "library/ProjectMenu.h"
#include "platform/AppBus.h"

#include <gtest/gtest.h>

using namespace LibraryTestSupport;

namespace {

const QString kOwner = QStringLiteral("aaaaaaaa-0000-0000-0000-000000000001");
const QString kMember = QStringLiteral("BBBBBBBB-0000-0000-0000-000000000002");

QStringList titles(const QList<MenuEntry> &entries) {
  QStringList out;
  for (const MenuEntry &e : entries) out << (e.kind == MenuEntry::Kind::divider ? QStringLiteral("—") : e.title);
  return out;
}

QStringList split(const char *text) { return QString::fromUtf8(text).split(QLatin1Char('|')); }

struct MenuCase {
  const char *name;
  bool team;
  bool isPrivate;
  std::optional<QString> user;
  ProjectRights rights;
  QList<ShotStatus> shots;
  const char *expected;
};

class MenuEntries : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuEntries, FollowRightsOwnershipTeamAndShots) {
  const MenuCase &c = GetParam();
  Store s;
  Project *p = s.project(QStringLiteral("P"), kOwner);
  if (c.team) p->setTeamID(QStringLiteral("CCCCCCCC-0000-0000-0000-000000000003"));
  p->setVisibilityRawValue(c.isPrivate ? QStringLiteral("Private") : QStringLiteral("team"));
  qint64 order = 0;
  for (ShotStatus status : c.shots) s.shot(p, ++order, status);
  const QList<MenuEntry> entries = ProjectMenu{p, c.user, c.rights, {}}.entries();
  EXPECT_EQ(titles(entries), split(c.expected));
  EXPECT_TRUE(entries.last().destructive);
  for (int i = 0; i + 1 < entries.size(); ++i) EXPECT_FALSE(entries.at(i).destructive);
}

const ProjectRights kAll{true, true, true, true, true};
const ProjectRights kNone{};
const ProjectRights kStatusOnly{false, true, false, false, false};
const ProjectRights kEditor{true, true, false, false, false};

INSTANTIATE_TEST_SUITE_P(
    Levels, MenuEntries,
    ::testing::Values(
        MenuCase{"signedOutPersonal", false, false, std::nullopt, kNone, {},
                 "打开项目|转为团队项目|—|权限|分享 / 交付|—|删除项目"},
        MenuCase{"ownerPersonalAll", false, false, kOwner.toUpper(), kAll,
                 {ShotStatus::pending, ShotStatus::shot},
                 "打开项目|编辑项目|完成项目…|重置拍摄进度…|转为团队项目|移出团队|—|权限|分享 / 交付|复制客户链接|—|删除项目"},
        MenuCase{"ownerTeamPrivate", true, true, kOwner, kAll, {ShotStatus::reshoot},
                 "打开项目|编辑项目|完成项目…|重置拍摄进度…|设为团队可见|移出团队|—|权限|分享 / 交付|复制客户链接|—|删除项目"},
        MenuCase{"ownerTeamVisible", true, false, kOwner, kAll, {ShotStatus::cancelled},
                 "打开项目|编辑项目|设为私密|移出团队|—|权限|分享 / 交付|复制客户链接|—|删除项目"},
        MenuCase{"editorMember", true, false, kMember, kEditor, {ShotStatus::shot, ShotStatus::cancelled},
                 "打开项目|编辑项目|重置拍摄进度…|—|权限|分享 / 交付|—|退出项目"},
        MenuCase{"statusMemberAllPending", true, false, kMember, kStatusOnly, {ShotStatus::pending},
                 "打开项目|完成项目…|—|权限|分享 / 交付|—|退出项目"},
        MenuCase{"viewerPersonalOfAnother", false, false, kMember, kNone, {ShotStatus::pending, ShotStatus::shot},
                 "打开项目|—|权限|分享 / 交付|—|退出项目"},
        MenuCase{"personalWithVisibilityRight", false, false, kMember, ProjectRights{false, false, false, true, false},
                 {}, "打开项目|—|权限|分享 / 交付|—|退出项目"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProjectMenu, EntriesCallTheirCallbacksAndPostProgressRequests) {
  Store s;
  Project *p = s.project(QStringLiteral("P"), kOwner);
  s.shot(p, 1, ShotStatus::pending);
  QStringList called;
  ProjectCallbacks cb;
  const auto note = [&called](const char *name) {
    return [&called, name](Project *project) { called << QString::fromLatin1(name) + QLatin1Char(':') + project->name(); };
  };
  cb.onOpen = note("open");
  cb.onDelete = note("delete");
  cb.onMoveToTeam = note("move");
  QStringList posted;
  QObject receiver;
  QObject::connect(&AppBus::instance(), &AppBus::posted, &receiver,
                   [&posted, p](const QString &name, const QVariant &object) {
                     if (qvariant_cast<QObject *>(object) == p) posted << name;
                   });
  const QList<MenuEntry> entries = ProjectMenu{p, kOwner, kAll, cb}.entries();
  for (const MenuEntry &e : entries)
    if (e.action) e.action();
  EXPECT_EQ(called, (QStringList{QStringLiteral("open:P"), QStringLiteral("move:P"), QStringLiteral("delete:P")}));
  EXPECT_EQ(posted, QStringList{QStringLiteral("qvCompleteProject")});
  // Every opening builds new entries.
  const ProjectMenu again{p, kOwner, kAll, cb};
  EXPECT_NE(again.entries().first().id, entries.first().id);
}

}  // namespace
