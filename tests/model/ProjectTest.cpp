/*
 * Checks what a Project derives from its stored fields and related rows: access rights, shot
 * order, progress, custom columns and scripts. Tests hand objects to the context of an in-memory
 * store, keep the raw pointers that insert returns, and call setProject to link a row to its
 * project. The project's lists fill through that link, not by direct appends. After each fixture
 * test the context is asked for inconsistencies, so a broken link fails a test whose own
 * assertions hold.
 */
#include "ModelTestSupport.h"
#include "model/Membership.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/ProjectScript.h"
#include "model/Team.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ModelTestSupport;

namespace {

// GoogleTest builds a new fixture for each test, so no rows carry over between tests. The store
// must stay declared before the context reference, because members are initialised in declaration
// order and the reference is taken from the store.
struct ProjectFixture : ::testing::Test {
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  ModelContext &context = store->mainContext();
  void TearDown() override { EXPECT_EQ(context.checkConsistency(), QStringList()); }

  // Inserts a membership row and then links it to the project. The user id is stored exactly as
  // passed, which lets callers vary case and padding to probe the matching rules, and calling
  // twice with one id produces two rows.
  Membership *addMember(Project *p, const QString &userID, PermissionLevel level) {
    Membership *m = context.insert(std::make_unique<Membership>(QUuid::createUuid(), userID, QStringLiteral("成员"),
                                                                std::nullopt, RoleTag::other, std::nullopt, level,
                                                                QDateTime::currentDateTimeUtc()));
    m->setProject(p);
    return m;
  }
};

}  // namespace

TEST_F(ProjectFixture, NewProjectHasTheDeclaredDefaults) {
  // A fixed creation time makes the updatedAt check exact, and two projects built from equal
  // arguments show that remoteID is generated per object.
  const QDateTime created = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
  Project p(QStringLiteral("片"), ProjectType::mv, ProjectOrientation::portrait, QString(), std::nullopt, created);
  Project q(QStringLiteral("片"), ProjectType::mv, ProjectOrientation::portrait, QString(), std::nullopt, created);
  EXPECT_FALSE(p.remoteID().isNull());
  EXPECT_NE(p.remoteID(), q.remoteID());
  EXPECT_FALSE(p.ownerID());
  EXPECT_FALSE(p.teamID());
  EXPECT_EQ(p.visibilityRawValue(), QStringLiteral("team"));
  EXPECT_EQ(p.scriptContent(), QString());
  EXPECT_EQ(p.customColumnsJSON(), QString());
  EXPECT_FALSE(p.hasScriptList());
  EXPECT_TRUE(p.shots().isEmpty());
  EXPECT_TRUE(p.members().isEmpty());
  EXPECT_TRUE(p.shootDays().isEmpty());
  EXPECT_EQ(p.updatedAt(), created);
  // A new project counts as unsynced from the start, before any edit.
  EXPECT_TRUE(p.needsSync());
  EXPECT_EQ(p.orientationRawValue(), QStringLiteral("portrait"));
}

TEST_F(ProjectFixture, AccessLevelFollowsOwnerAndMembers) {
  const QString owner = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000001");
  const QString admin = QStringLiteral("bbbbbbbb-0000-0000-0000-000000000002");
  const QString twice = QStringLiteral("cccccccc-0000-0000-0000-000000000003");
  const QString padded = QStringLiteral("dddddddd-0000-0000-0000-000000000004");
  Project *p = context.insert(makeProject());
  // The owner id is stored in upper case with spaces on both sides, yet the owner must still be
  // found: owner matching trims the stored text and ignores case.
  p->setOwnerID(QStringLiteral("  ") + owner + QStringLiteral(" "));
  addMember(p, admin.toUpper(), PermissionLevel::projectAdmin);
  addMember(p, twice, PermissionLevel::canChangeStatus);
  addMember(p, twice, PermissionLevel::canEdit);
  addMember(p, QStringLiteral(" ") + padded, PermissionLevel::canEdit);

  struct Case {
    const char *name;
    std::optional<QString> user;
    PermissionLevel level;
    bool owned;
  };
  // A missing or blank user is treated as the owner. Member ids ignore case but keep stored
  // spaces, so the padded row matches nobody. With two rows for one user the first decides, even
  // though the second grants more.
  const Case cases[] = {
      {"owner in lower case", owner.toLower(), PermissionLevel::canEdit, true},
      {"missing user", std::nullopt, PermissionLevel::canEdit, true},
      {"blank user", QStringLiteral(" \n"), PermissionLevel::canEdit, true},
      {"member stored upper-case", admin, PermissionLevel::projectAdmin, false},
      {"first of two rows wins", twice, PermissionLevel::canChangeStatus, false},
      {"stored id with spaces matches nobody", padded, PermissionLevel::viewOnly, false},
      {"stranger", QStringLiteral("eeeeeeee-0000-0000-0000-000000000005"), PermissionLevel::viewOnly, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(p->accessLevel(c.user), c.level) << c.name;
    EXPECT_EQ(p->isOwned(c.user), c.owned) << c.name;
  }
  // A blank owner id counts as no owner, and then even a user without a membership row owns the
  // project and may edit.
  p->setOwnerID(QStringLiteral("   "));
  EXPECT_EQ(p->accessLevel(QStringLiteral("eeeeeeee-0000-0000-0000-000000000005")), PermissionLevel::canEdit);
  EXPECT_TRUE(p->isOwned(QStringLiteral("eeeeeeee-0000-0000-0000-000000000005")));
}

TEST_F(ProjectFixture, OrderedShotsIsStableAndSkipsDeletedShots) {
  Project *p = context.insert(makeProject());
  QList<Shot *> shots;
  // Two shots share order 3, so the expected list also shows that ties keep the order in which the
  // shots were added: index 1, 3, 0, 2.
  for (int order : {3, 1, 3, 2}) {
    Shot *s = context.insert(makeShot(order));
    s->setProject(p);
    shots.append(s);
  }
  EXPECT_EQ(p->orderedShots(), (QList<Shot *>{shots[1], shots[3], shots[0], shots[2]}));
  // The spy is created after the shots are linked, so it counts just the signal caused by the
  // deletion.
  QSignalSpy projectChanges(p, &ModelObject::changed);
  // Until save, a deleted shot remains in shots(). Code that runs between the two steps has to
  // read liveShots or orderedShots, which filter it out.
  context.deleteObject(shots[3]);
  EXPECT_EQ(projectChanges.count(), 1) << "observers of the project hear of the deletion at once";
  EXPECT_EQ(p->shots().size(), 4) << "the list changes on save";
  EXPECT_EQ(p->liveShots(), (QList<Shot *>{shots[0], shots[1], shots[2]}));
  EXPECT_EQ(p->orderedShots(), (QList<Shot *>{shots[1], shots[0], shots[2]}));
  context.save();
  EXPECT_EQ(p->shots().size(), 3);
}

TEST_F(ProjectFixture, ProgressCountsStatuses) {
  using S = ShotStatus;
  // Two of the five statuses are shot, and the cancelled one still counts towards the total of
  // five.
  EXPECT_EQ(Project::progressTally({S::shot, S::cancelled, S::pending, S::shot, S::reshoot}),
            (Project::ProgressCounts{2, 5, 1}));
  EXPECT_EQ(Project::progressTally({}), (Project::ProgressCounts{0, 0, 0}));
  Project *p = context.insert(makeProject());
  Shot *a = context.insert(makeShot(1));
  a->setProject(p);
  a->setStatus(S::shot);
  // This shot keeps the pending status given by makeShot, so it raises the total to 2 but not the
  // number of finished shots.
  context.insert(makeShot(2))->setProject(p);
  EXPECT_EQ(p->progressCounts(), (Project::ProgressCounts{1, 2, 0}));
}

TEST_F(ProjectFixture, VisibilityTeamAndOrientationViews) {
  Project *p = context.insert(makeProject());
  struct Case {
    const char *visibility;
    bool isPrivate;
  };
  // The comparison ignores case but does not trim, so " private" is not private.
  for (const Case &c : {Case{"private", true}, Case{"Private", true}, Case{" private", false}, Case{"team", false}}) {
    p->setVisibilityRawValue(QString::fromUtf8(c.visibility));
    EXPECT_EQ(p->isPrivate(), c.isPrivate) << c.visibility;
  }
  struct TeamCase {
    std::optional<QString> teamID;
    bool hasTeam;
  };
  // Spaces and tabs alone mean no team, while a lone newline counts as a team id. This differs
  // from the blank user in the access test, where a newline is blank too.
  for (const TeamCase &c : {TeamCase{std::nullopt, false}, TeamCase{QStringLiteral("  \t"), false},
                            TeamCase{QStringLiteral("\n"), true}, TeamCase{QStringLiteral(" t1 "), true}}) {
    p->setTeamID(c.teamID);
    EXPECT_EQ(p->hasTeam(), c.hasTeam) << c.teamID.value_or(QStringLiteral("<none>")).toStdString();
  }
  // Orientation text is matched with case: "Portrait" is not recognised and reads as landscape.
  p->setOrientationRawValue(QStringLiteral("Portrait"));
  EXPECT_EQ(p->orientation(), ProjectOrientation::landscape);
  p->setOrientation(ProjectOrientation::portrait);
  EXPECT_EQ(p->orientationRawValue(), QStringLiteral("portrait"));
}

TEST_F(ProjectFixture, CustomColumnsJsonRules) {
  Project *p = context.insert(makeProject());
  struct Case {
    const char *name;
    const char *json;
    qsizetype count;
  };
  // Parsing is all or nothing: a single column without a name, or an option without a colour,
  // gives 0 columns, not the remaining good ones. Unknown keys are ignored, and null in an
  // optional key does not reject the column.
  const Case cases[] = {
      {"empty", "", 0},
      {"empty array", "[]", 0},
      {"not json", "{oops", 0},
      {"one column lacks a name", R"([{"id":"a","name":"A","type":"text"},{"id":"b","type":"text"}])", 0},
      {"an option lacks its colour", R"([{"id":"a","name":"A","type":"select","options":[{"id":"o","name":"O"}]}])", 0},
      {"unknown keys and nulls", R"([{"type":"text","x":1,"name":"A","id":"a","deleted":null,"options":null}])", 1},
  };
  for (const Case &c : cases) {
    p->setCustomColumnsJSON(QString::fromUtf8(c.json));
    EXPECT_EQ(p->customColumns().size(), c.count) << c.name;
  }
  // Absent optional keys stay absent on the way back; deleted columns stay but are not active.
  p->setCustomColumnsJSON(QStringLiteral(R"([{"id":"a","name":"A","type":"text"},)"
                                         R"({"id":"b","name":"B","type":"select","deleted":true,"options":[]}])"));
  const QList<ProjectCustomColumn> columns = p->customColumns();
  ASSERT_EQ(columns.size(), 2);
  EXPECT_FALSE(columns[0].deleted);
  EXPECT_FALSE(columns[0].options);
  // An options key holding an empty array must read as an empty list, distinct from the missing
  // key of the first column.
  EXPECT_EQ(columns[1].options, QList<ProjectCustomColumn::Option>{});
  EXPECT_EQ(p->activeCustomColumns().size(), 1);
  p->setCustomColumns(columns);
  // Column a has no options list, so none may be written after its name. The equality below then
  // shows that a round trip keeps absent and empty apart.
  EXPECT_FALSE(p->customColumnsJSON().contains(QStringLiteral(R"("id":"a","name":"A","options")")));
  EXPECT_EQ(p->customColumns(), columns);
  // No columns are stored as empty text, the same state as in a new project, and not as "[]".
  p->setCustomColumns({});
  EXPECT_EQ(p->customColumnsJSON(), QString());
}

TEST(CustomColumn, DisplayValueOptionAndNextColour) {
  ProjectCustomColumn select{QStringLiteral("c"), QStringLiteral("景别"), QStringLiteral("select"), {},
                             QList<ProjectCustomColumn::Option>{{QStringLiteral("o1"), QStringLiteral("红组"),
                                                                 QStringLiteral("red")}}};
  // A select column stores an option's id and shows its name. An id without a matching option
  // gives no value, so the raw id is not shown; the same holds when the whole option list is
  // absent.
  EXPECT_EQ(select.displayValue(QStringLiteral("o1")), QStringLiteral("红组"));
  EXPECT_FALSE(select.displayValue(QStringLiteral("gone")));
  ProjectCustomColumn noOptions = select;
  noOptions.options.reset();
  EXPECT_FALSE(noOptions.displayValue(QStringLiteral("o1")));
  ProjectCustomColumn text = select;
  // For a text column the stored value is itself the display text, even where it equals an option
  // id.
  text.type = QStringLiteral("text");
  EXPECT_EQ(text.displayValue(QStringLiteral("o1")), QStringLiteral("o1"));
  EXPECT_EQ(select.option(QStringLiteral("o1"))->name, QStringLiteral("红组"));

  struct Case {
    std::optional<int> options;
    const char *colour;
  };
  // The next colour follows from the number of options already present, with an absent list
  // counting as 0: six options give pink, and seven start again at red.
  for (const Case &c : {Case{std::nullopt, "red"}, Case{0, "red"}, Case{6, "pink"}, Case{7, "red"}}) {
    ProjectCustomColumn column;
    // This constructor makes default options; their content is irrelevant because just the count
    // matters here.
    if (c.options) column.options = QList<ProjectCustomColumn::Option>(*c.options);
    EXPECT_EQ(column.nextOptionColor(), QString::fromLatin1(c.colour)) << c.options.value_or(-1);
  }
}

TEST_F(ProjectFixture, OrderedScriptsBySortOrderThenCanonicalId) {
  Project *p = context.insert(makeProject());
  EXPECT_TRUE(p->orderedScripts().isEmpty());
  // Builds a script with a chosen id and sort order and links it to the project. The scripts are
  // added out of id order so that insertion order cannot pass for the expected result.
  auto add = [&](const char *id, qint64 order) {
    ProjectScript *s = context.insert(std::make_unique<ProjectScript>(
        QUuid::fromString(QLatin1String(id)), QString(), QString(), order, QDateTime::currentDateTimeUtc()));
    s->setProject(p);
    return s;
  };
  ProjectScript *letter = add("a0000000-0000-0000-0000-000000000000", 1);
  ProjectScript *nine = add("90000000-0000-0000-0000-000000000000", 1);
  ProjectScript *zero = add("00000000-0000-0000-0000-000000000001", 1);
  ProjectScript *negative = add("b0000000-0000-0000-0000-000000000000", -5);
  ProjectScript *softDeleted = add("c0000000-0000-0000-0000-000000000000", 0);
  softDeleted->setDeletedAt(QDateTime::currentDateTimeUtc());
  ProjectScript *removed = add("d0000000-0000-0000-0000-000000000000", 0);
  context.deleteObject(removed);
  // Order -5 comes first, and the three scripts with order 1 follow by id: 0, 9, a. Both deleted
  // scripts have order 0 and would stand second if either the soft deletion or the pending removal
  // were overlooked.
  EXPECT_EQ(p->orderedScripts(), (QList<ProjectScript *>{negative, zero, nine, letter}));
  ASSERT_TRUE(p->hasScriptList());
  EXPECT_EQ(letter->updatedAt(), letter->createdAt());
  EXPECT_FALSE(letter->cloudRevision());
}

TEST_F(ProjectFixture, EffectiveAccessLevelAddsTheTeamDefault) {
  const QString owner = QStringLiteral("aaaaaaaa-0000-0000-0000-000000000001");
  const QString member = QStringLiteral("bbbbbbbb-0000-0000-0000-000000000002");
  const QString teammate = QStringLiteral("cccccccc-0000-0000-0000-000000000003");
  // The team's default level, canChangeStatus, differs from viewOnly and canEdit, so each result
  // below shows which rule produced it.
  Team *team = context.insert(std::make_unique<Team>(QUuid::createUuid(), QStringLiteral("组"), std::nullopt,
                                                     PermissionLevel::canChangeStatus, QStringLiteral("member"),
                                                     QDateTime::currentDateTimeUtc(), std::nullopt));
  Project *p = context.insert(makeProject());
  p->setOwnerID(owner);
  addMember(p, member, PermissionLevel::viewOnly);
  const QList<Team *> teams{team};
  EXPECT_EQ(p->effectiveAccessLevel(teammate, teams), PermissionLevel::viewOnly) << "personal project";
  p->setTeamID(team->remoteID().toString(QUuid::WithoutBraces));  // lower-case text still matches
  EXPECT_EQ(p->effectiveAccessLevel(teammate, teams), PermissionLevel::canChangeStatus);
  EXPECT_EQ(p->accessLevel(teammate), PermissionLevel::viewOnly) << "the raw rule stays";
  // The member's own row is weaker than the team default and still decides; the two levels are not
  // combined into the higher one.
  EXPECT_EQ(p->effectiveAccessLevel(member, teams), PermissionLevel::viewOnly) << "a membership row wins";
  EXPECT_EQ(p->effectiveAccessLevel(owner, teams), PermissionLevel::canEdit);
  EXPECT_EQ(p->effectiveAccessLevel(std::nullopt, teams), PermissionLevel::canEdit);
  // The team id on the project grants nothing by itself: the matching Team has to be in the list
  // passed in.
  EXPECT_EQ(p->effectiveAccessLevel(teammate, {}), PermissionLevel::viewOnly);
  // Private visibility switches the team default off although the team id is still set.
  p->setVisibilityRawValue(QStringLiteral("private"));
  EXPECT_EQ(p->effectiveAccessLevel(teammate, teams), PermissionLevel::viewOnly);
}

TEST_F(ProjectFixture, UnreadableColumnsAreToldApartFromNone) {
  Project *p = context.insert(makeProject());
  EXPECT_EQ(p->readableCustomColumns(), QList<ProjectCustomColumn>{});
  // Valid JSON, but the id is a number. readableCustomColumns answers with no value, while
  // customColumns turns the same text into an empty list, so a caller of the latter cannot tell
  // unreadable columns from none.
  p->setCustomColumnsJSON(QStringLiteral("[{\"id\":1}]"));
  EXPECT_FALSE(p->readableCustomColumns());
  EXPECT_TRUE(p->customColumns().isEmpty());
}
