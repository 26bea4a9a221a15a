// The merged member list of a project and who may do what in the members panel.
#include "TeamTestSupport.h"

#include "model/Membership.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Team.h"
#include "model/TeamMember.h"
#include "team/MemberAccess.h"

#include <gtest/gtest.h>

using namespace TeamTestSupport;

namespace {

const QString kOwner = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000001");
const QString kAdmin = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000002");
const QString kAdmin2 = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000003");
const QString kEditor = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000004");
const QString kViewer = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000005");
const QString kTeamOnly = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000006");

// A team project: owner (in the team, no membership), two admins, an editor with a setting of
// their own, a viewer at the team's default, and a team member without a membership.
struct World {
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  ModelContext &context = store->mainContext();
  Team *team = TeamTestSupport::team(context, QStringLiteral("制片组"), PermissionLevel::canChangeStatus);
  Project *project = TeamTestSupport::project(context, kOwner, team);
  Membership *admin = member(context, project, kAdmin, QStringLiteral("管理甲"), PermissionLevel::projectAdmin, 5);
  Membership *admin2 = member(context, project, kAdmin2, QStringLiteral("管理乙"), PermissionLevel::projectAdmin, 6);
  Membership *editor = member(context, project, kEditor, QStringLiteral("编辑"), PermissionLevel::canEdit, 7, QStringLiteral("director"));
  Membership *viewer = member(context, project, kViewer, QStringLiteral("观众"), PermissionLevel::canChangeStatus, 8);
  World() {
    teamMember(context, team, kOwner.toLower(), QStringLiteral("老板"), QStringLiteral("owner"), 1, QStringLiteral(" boss@example.com "));
    teamMember(context, team, kEditor, QStringLiteral("编辑(团队)"), QStringLiteral("member"), 2);
    teamMember(context, team, kViewer, QStringLiteral("观众(团队)"), QStringLiteral("member"), 3);
    teamMember(context, team, kTeamOnly, QStringLiteral("团队成员"), QStringLiteral("member"), 0);
  }
  MemberAccess as(const QString &user, std::optional<PermissionLevel> synced = std::nullopt) const {
    return MemberAccess(project, {team}, user, synced);
  }
};

struct RuleCase {
  const char *name;
  QString user;
  QString myTeamRole;
  bool canManage;
  bool manageAdmin;
  bool manageEditor;
  int assignable;
  bool canSwitch;
};

class AccessRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(AccessRules, AnswerAsTheLevelAllows) {
  World w;
  const RuleCase &c = GetParam();
  w.team->setMyRoleRawValue(c.myTeamRole);
  const MemberAccess access = w.as(c.user);
  EXPECT_EQ(access.canManage(), c.canManage);
  EXPECT_EQ(access.canManageMember(w.admin2), c.manageAdmin);
  EXPECT_EQ(access.canManageMember(w.editor), c.manageEditor);
  EXPECT_EQ(access.assignablePermissions().size(), c.assignable);
  EXPECT_EQ(access.canSwitchVisibility(), c.canSwitch);
  // Nobody manages a row of the creator, not even the creator.
  Membership *creatorRow = member(w.context, w.project, kOwner, QStringLiteral("老板"), PermissionLevel::canEdit, 0);
  EXPECT_FALSE(w.as(c.user).canManageMember(creatorRow));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, AccessRules,
    ::testing::Values(RuleCase{"owner", kOwner, QStringLiteral("owner"), true, true, true, 4, true},
                      RuleCase{"admin", kAdmin, QStringLiteral("member"), true, false, true, 3, true},
                      RuleCase{"editor", kEditor, QStringLiteral("member"), false, false, false, 3, false},
                      RuleCase{"viewer", kViewer, QStringLiteral("member"), false, false, false, 3, false},
                      RuleCase{"teamDefault", kTeamOnly, QStringLiteral("member"), false, false, false, 3, false},
                      RuleCase{"teamAdminOnly", kTeamOnly, QStringLiteral("admin"), false, false, false, 3, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EffectiveMembers, MergesTheTeamOnceWithTheSourceOfEachLevel) {
  World w;
  const QList<EffectiveProjectMember> rows = w.as(kOwner).orderedMembers();
  QStringList names;
  for (const auto &r : rows) names << r.displayName;
  // The creator first, then by joining time; team-only people after their joining time too.
  EXPECT_EQ(names, (QStringList{QStringLiteral("老板"), QStringLiteral("团队成员"), QStringLiteral("管理甲"),
                               QStringLiteral("管理乙"), QStringLiteral("编辑"), QStringLiteral("观众")}));
  const auto byName = [&](const QString &name) {
    for (const auto &r : rows)
      if (r.displayName == name) return r;
    return EffectiveProjectMember{};
  };
  const EffectiveProjectMember creator = byName(QStringLiteral("老板"));
  EXPECT_EQ(creator.permission, PermissionLevel::canEdit);
  EXPECT_EQ(creator.accessSource, ProjectMemberAccessSource::project);
  EXPECT_EQ(creator.id, QStringLiteral("team:") + w.team->remoteID().toString(QUuid::WithoutBraces).toUpper() + QLatin1Char(':') +
                            kOwner.toLower());
  EXPECT_EQ(creator.identitySubtitle, QStringLiteral("boss@example.com"));
  EXPECT_EQ(byName(QStringLiteral("团队成员")).permission, PermissionLevel::canChangeStatus);
  EXPECT_EQ(byName(QStringLiteral("团队成员")).accessSource, ProjectMemberAccessSource::team);
  // A membership of a team member wins; its source is the team only at the team's default.
  const EffectiveProjectMember editor = byName(QStringLiteral("编辑"));
  EXPECT_TRUE(editor.isTeamMember);
  EXPECT_EQ(editor.membership, w.editor);
  EXPECT_EQ(editor.accessSource, ProjectMemberAccessSource::project);
  EXPECT_EQ(editor.displayRoleLabel, QStringLiteral("导演"));
  EXPECT_EQ(byName(QStringLiteral("观众")).accessSource, ProjectMemberAccessSource::team);
  EXPECT_FALSE(byName(QStringLiteral("管理甲")).isTeamMember);
  EXPECT_FALSE(byName(QStringLiteral("管理甲")).identitySubtitle.has_value());
}

TEST(EffectiveMembers, PrivateProjectsDuplicatesAndMissingNames) {
  World w;
  w.project->setVisibilityRawValue(QStringLiteral("Private"));
  EXPECT_EQ(w.as(kOwner).effectiveMembers().size(), 4);
  EXPECT_EQ(w.as(kOwner).projectTeam(), nullptr);
  EXPECT_EQ(w.as(kOwner).linkedTeam(), w.team);
  // Case and spaces do not make two people; an empty name falls back to "用户".
  member(w.context, w.project, QStringLiteral("  ") + kAdmin.toLower() + QStringLiteral(" "), QStringLiteral("重复"),
         PermissionLevel::viewOnly, 9);
  Membership *nameless = member(w.context, w.project, QStringLiteral("BBBBBBBB-0000-0000-0000-000000000009"), QString(),
                                PermissionLevel::viewOnly, 10);
  const QList<EffectiveProjectMember> rows = w.as(kOwner).effectiveMembers();
  EXPECT_EQ(rows.size(), 5);
  EXPECT_EQ(rows.last().membership, nameless);
  EXPECT_EQ(rows.last().displayName, QStringLiteral("用户"));
}

TEST(EffectiveMembers, AProjectWithoutOwnerCountsEveryoneAsOwnerButNobodyAsCreator) {
  World w;
  w.project->setOwnerID(std::nullopt);
  const MemberAccess access = w.as(kViewer);
  EXPECT_TRUE(access.canManage());
  EXPECT_EQ(access.assignablePermissions().size(), 4);
  EXPECT_FALSE(access.isCreator(kOwner));
  // The fetched level replaces the local rule.
  World v;
  EXPECT_TRUE(v.as(kViewer, PermissionLevel::projectAdmin).canManage());
  EXPECT_FALSE(v.as(kAdmin, PermissionLevel::viewOnly).canManage());
}

}  // namespace
