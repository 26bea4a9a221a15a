/*
 * Checks the merge helpers that write a property through its getter and setter only when the value
 * differs, and that raise a changed flag passed in by the caller. A table of optional texts drives
 * the text helper on a Shot in an in-memory store, while a signal spy counts the real writes. The
 * date helper runs on a Project, and the last test checks that the two-user fixture gives separate
 * accounts and stores.
 */
#include "SyncTestSupport.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/MergeWrite.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

using Text = std::optional<QString>;

struct TextCase {
  const char *name;
  Text before;
  Text value;
  bool writes;
};

class AssignIfChanged : public ::testing::TestWithParam<TextCase> {};

TEST_P(AssignIfChanged, WritesOnlyADifferentValue) {
  const TextCase &c = GetParam();
  auto store = ModelStore::openInMemory();
  Project *project = addProject(store->mainContext());
  Shot *shot = addShot(store->mainContext(), project, 1, QStringLiteral("内容"), false);
  shot->setNote(c.before);
  store->mainContext().save();
  // The spy starts after the set-up write, so it counts the loop's writes alone.
  QSignalSpy spy(shot, &ModelObject::changed);

  // A call may raise the flag but not clear it, so each case runs from both starting values.
  for (bool startedTrue : {false, true}) {
    bool changed = startedTrue;
    assignIfChanged(shot, &Shot::note, &Shot::setNote, c.value, changed);
    EXPECT_EQ(changed, startedTrue || c.writes) << c.name;
    EXPECT_EQ(shot->note(), c.writes ? c.value : c.before);
    // For an equal value this reset changes nothing either, so the expected count of 0 also needs
    // setNote itself to stay silent.
    shot->setNote(c.before);
  }
  // One change notification per write and per reset: none at all for an equal value.
  EXPECT_EQ(spy.count(), c.writes ? 4 : 0);
}

// An optional that holds an empty string differs from one that holds nothing, so emptyOverAbsent
// expects a write.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssignIfChanged,
    ::testing::Values(TextCase{"absentOverAbsent", std::nullopt, std::nullopt, false},
                      TextCase{"sameText", QStringLiteral("夜景"), QStringLiteral("夜景"), false},
                      TextCase{"emptyOverAbsent", std::nullopt, QString(), true},
                      TextCase{"absentOverPresent", QStringLiteral("夜景"), std::nullopt, true},
                      TextCase{"otherText", QStringLiteral("夜景"), QStringLiteral("日景"), true},
                      TextCase{"caseMatters", QStringLiteral("abc"), QStringLiteral("ABC"), true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AssignDateIfChanged, ComparesInstantsNotZones) {
  auto store = ModelStore::openInMemory();
  Project *project = addProject(store->mainContext());
  const QDateTime utc = QDateTime::fromString(QStringLiteral("2025-03-01T01:30:00.000Z"), Qt::ISODateWithMs);
  project->setShootingDate(utc);

  bool changed = false;
  // 01:30 UTC becomes 09:30 at +08:00, the same instant, so nothing may be written.
  const QDateTime sameInstant = utc.toOffsetFromUtc(8 * 3600);
  assignDateIfChanged(project, &Project::shootingDate, &Project::setShootingDate,
                      std::optional<QDateTime>(sameInstant), changed);
  EXPECT_FALSE(changed);

  assignDateIfChanged(project, &Project::shootingDate, &Project::setShootingDate,
                      std::optional<QDateTime>(utc.addMSecs(1)), changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(project->shootingDate()->toMSecsSinceEpoch(), utc.addMSecs(1).toMSecsSinceEpoch());

  // The flag is still true from the call before; an absent value clears the date and leaves the
  // flag raised.
  assignDateIfChanged(project, &Project::shootingDate, &Project::setShootingDate, std::nullopt, changed);
  EXPECT_FALSE(project->shootingDate().has_value());
  EXPECT_TRUE(changed);
}

TEST(SyncTestSupport, TwoMachinesAreTwoUsersWithOwnStores) {
  auto a = newUser("a");
  auto b = newUser("b");
  ASSERT_FALSE(a->userID().isNull());
  ASSERT_FALSE(b->userID().isNull());
  EXPECT_NE(a->userID(), b->userID());
  addProject(a->context());
  EXPECT_EQ(a->context().fetch<Project>().size(), 1);
  EXPECT_TRUE(b->context().fetch<Project>().isEmpty());
  // Both sessions reach the backend on their own.
  const QJsonValue answer = run(a->client->rpc(QStringLiteral("my_projects")));
  EXPECT_TRUE(answer.isArray());
  auto a2 = secondDevice(*a);
  EXPECT_EQ(a2->userID(), a->userID());
}

}  // namespace
