// Cell bindings, duration text, and the debounced per-shot commit with its flush.
#include "EditingTestSupport.h"

#include "backend/RealtimeSync.h"
#include "editing/ShotFieldBinding.h"
#include "editing/ShotFieldCommit.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/ManualTimers.h"

#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace editingtest;

namespace {

struct BindingCase {
  const char *name;
  const char *column;
  QString typed;
  bool changes;
  QString shown;  // what the getter gives afterwards
};

class Bindings : public ::testing::TestWithParam<BindingCase> {};

}  // namespace

TEST_P(Bindings, WriteOnlyRealChangesAndShowTheStoredValue) {
  EditingFixture f;
  Shot *shot = f.addShots(f.project, 1).first();
  {
    const ModelObject::RemoteWrite stored;  // values the shot holds from the backend
    shot->setDialogue(QStringLiteral("台词"));
    shot->setShootingTime(QStringLiteral("日景"));
    shot->setCustomFields({{QStringLiteral("a"), QStringLiteral("x")}});
  }
  f.context().save();
  const BindingCase &c = GetParam();
  const auto binding = ShotFieldBinding::forColumn(QString::fromUtf8(c.column));
  ASSERT_TRUE(binding);
  EXPECT_EQ(binding->set(shot, f.context(), c.typed), c.changes);
  EXPECT_EQ(shot->needsSync(), c.changes);
  EXPECT_EQ(ShotFieldCommit::hasPendingCommit(shot->remoteID()), c.changes);
  EXPECT_EQ(binding->get(*shot), c.shown);
  ShotFieldCommit::discardPendingCommits();
}

INSTANTIATE_TEST_SUITE_P(
    Columns, Bindings,
    ::testing::Values(
        BindingCase{"sameText", "content", QStringLiteral("镜头 1"), false, QStringLiteral("镜头 1")},
        BindingCase{"newNumber", "num", QStringLiteral("2A"), true, QStringLiteral("2A")},
        BindingCase{"timeOfSpacesIsNone", "col.shootingTime", QStringLiteral("  "), true, QString()},
        BindingCase{"timeTrimmed", "col.shootingTime", QStringLiteral(" 夜景 "), true, QStringLiteral("夜景")},
        BindingCase{"dialogueKeepsSpaces", "col.dialogue", QStringLiteral("  "), true, QStringLiteral("  ")},
        BindingCase{"emptyDialogueIsNone", "col.dialogue", QString(), true, QString()},
        BindingCase{"sameDialogue", "col.dialogue", QStringLiteral("台词"), false, QStringLiteral("台词")},
        BindingCase{"clearOnlyCustomValue", "custom:a", QString(), true, QString()},
        BindingCase{"blankCustomValueNotStored", "custom:b", QStringLiteral("   "), false, QString()},
        BindingCase{"secondsWithUnit", "col.duration", QStringLiteral("12秒"), true, QStringLiteral("12")},
        BindingCase{"secondsWithS", "col.duration", QStringLiteral("2.5s"), true, QStringLiteral("2.5")},
        BindingCase{"spaceThenS", "col.duration", QStringLiteral("3 s"), true, QStringLiteral("3")},
        BindingCase{"notANumberLeavesNone", "col.duration", QStringLiteral("abc"), false, QString()},
        BindingCase{"negativeLeavesNone", "col.duration", QStringLiteral("-3"), false, QString()},
        BindingCase{"infinityLeavesNone", "col.duration", QStringLiteral("inf"), false, QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Bindings, CustomValuesAndTagsAreStoredNormalised) {
  EditingFixture f;
  Shot *shot = f.addShots(f.project, 1).first();
  ASSERT_TRUE(shotCustomFieldBindingSet(shot, f.context(), QStringLiteral("b"), QStringLiteral("2")));
  ASSERT_TRUE(shotCustomFieldBindingSet(shot, f.context(), QStringLiteral("a"), QStringLiteral(" 1")));
  EXPECT_EQ(shot->customFieldsJSON(), QStringLiteral(R"({"a":" 1","b":"2"})"));
  ASSERT_TRUE(shotTagsBindingSet(shot, f.context(), {QStringLiteral(" a "), QStringLiteral("A"), QStringLiteral("b")}));
  EXPECT_EQ(shot->tags(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  QStringList twelve;
  for (int i = 0; i < 12; ++i) twelve.append(QStringLiteral("t%1").arg(i));
  ASSERT_TRUE(shotTagsBindingSet(shot, f.context(), twelve));
  EXPECT_EQ(shot->tags(), twelve.mid(0, 10));
  EXPECT_FALSE(shotTagsBindingSet(shot, f.context(), twelve)) << "the same list again changes nothing";
  ASSERT_TRUE(shotDurationBindingSet(shot, f.context(), QStringLiteral("4")));
  EXPECT_TRUE(shotDurationBindingSet(shot, f.context(), QStringLiteral("abc")));
  EXPECT_FALSE(shot->durationSec()) << "text that is not a number clears a stored duration";
  for (const char *unsendable : {"-3", "inf", "nan"}) {
    ASSERT_TRUE(shotDurationBindingSet(shot, f.context(), QStringLiteral("4")));
    EXPECT_TRUE(shotDurationBindingSet(shot, f.context(), QString::fromLatin1(unsendable)));
    EXPECT_FALSE(shot->durationSec()) << unsendable << " clears like any text that is not a number";
  }
  ShotFieldCommit::discardPendingCommits();
}

TEST(DurationText, ParsesAndShows) {
  // Only finite, non-negative numbers are durations; anything else reads as no number.
  const std::pair<const char *, std::optional<double>> cases[] = {
      {"12秒", 12.0},     {"\u30002.5s\t", 2.5}, {"0x10", 16.0},  {"0", 0.0},          {"-0", 0.0},
      {"1e3", 1000.0},   {"", std::nullopt},  {"1 2", std::nullopt}, {"5S", std::nullopt}, {"\n5", std::nullopt},
      {"1,5", std::nullopt}, {"-3", std::nullopt}, {"-0.5秒", std::nullopt}, {"inf", std::nullopt},
      {"-inf", std::nullopt}, {"infinity", std::nullopt}, {"nan", std::nullopt}, {"NaN", std::nullopt},
      {"1e999", std::nullopt}};
  for (const auto &[text, expected] : cases) {
    const std::optional<double> parsed = parseDurationText(QString::fromUtf8(text));
    EXPECT_EQ(parsed, expected) << text;
    if (parsed) {
      EXPECT_FALSE(std::signbit(*parsed)) << text;
    }
  }
  EXPECT_EQ(durationText(12.0), QStringLiteral("12"));
  EXPECT_EQ(durationText(-3.0), QStringLiteral("-3"));
  EXPECT_EQ(durationText(2.5), QStringLiteral("2.5"));
  EXPECT_EQ(durationText(0.1), QStringLiteral("0.1"));
  EXPECT_EQ(durationText(std::nullopt), QString());
  EXPECT_EQ(durationText(std::nan("")), QStringLiteral("nan"));
  EXPECT_EQ(durationText(1e20), QStringLiteral("1e+20"));
}

TEST(FieldCommit, EditsOfOneShotGiveOneCommitAndDifferentShotsTheirOwn) {
  ManualTimers timers;
  EditingFixture f;
  ShotFieldCommit::setCommitDelay(std::chrono::milliseconds(500));
  const QList<Shot *> shots = f.addShots(f.project, 2);
  const auto content = ShotFieldBinding::forColumn(QStringLiteral("content"));
  content->set(shots[0], f.context(), QStringLiteral("一"));
  timers.advance(50);
  content->set(shots[0], f.context(), QStringLiteral("一二"));
  content->set(shots[1], f.context(), QStringLiteral("二"));
  EXPECT_TRUE(f.log.pushes.isEmpty()) << "nothing goes out while the commit waits";
  EXPECT_TRUE(shots[0]->needsSync()) << "a pull meanwhile must not overwrite the typed value";
  timers.advance(499);  // the delay counts from each shot's last edit
  EXPECT_EQ(ShotFieldCommit::pendingCommitCount(), 2);
  timers.advance(1);
  EXPECT_EQ(ShotFieldCommit::pendingCommitCount(), 0);
  f.settle();
  EXPECT_EQ(f.log.pushesOf(shots[0]->remoteID()), 1);
  EXPECT_EQ(f.log.pushesOf(shots[1]->remoteID()), 1);
  EXPECT_EQ(ShotFieldCommit::pendingCommitCount(), 0);
  ShotFieldCommit::setCommitDelay(ShotFieldCommit::kCommitDelay);
}

TEST(FieldCommit, AnEditIsSavedAtOnceAndTheFlushStartsItsWaitingPush) {
  EditingFixture f;
  Shot *shot = f.addShots(f.project, 1).first();
  const QDateTime before = shot->updatedAt();
  ShotFieldBinding::forColumn(QStringLiteral("col.note"))->set(shot, f.context(), QStringLiteral("备注"));
  EXPECT_FALSE(f.context().hasChanges()) << "the store holds the edit before the commit returns";
  EXPECT_TRUE(shot->needsSync());
  EXPECT_GE(shot->updatedAt(), before);
  EXPECT_TRUE(f.log.pushes.isEmpty()) << "only the push waits";
  EXPECT_EQ(ShotFieldCommit::flushPendingCommits(), 1);
  EXPECT_EQ(ShotFieldCommit::pendingCommitCount(), 0);
  f.settle();
  EXPECT_EQ(f.log.pushesOf(shot->remoteID()), 1);
}

TEST(FieldCommit, ACommitRecordsTheProjectAsLocallyWrittenButNotForAShotWithoutOne) {
  EditingFixture f;
  Shot *shot = f.addShots(f.project, 1).first();
  ShotFieldCommit::markShotEdited(shot, f.context());
  EXPECT_TRUE(RealtimeSync::shared().recentLocalWrites().contains(f.project->remoteID()));
  const qsizetype before = RealtimeSync::shared().recentLocalWrites().size();
  shot->setProject(nullptr);
  ShotFieldCommit::markShotEdited(shot, f.context());
  EXPECT_EQ(RealtimeSync::shared().recentLocalWrites().size(), before);
  f.settle();
  EXPECT_EQ(f.log.pushesOf(shot->remoteID()), 2) << "the shot without a project is still pushed";
}

TEST(FieldCommit, ACommitOfADeletedShotDoesNothing) {
  EditingFixture f;
  Shot *shot = f.addShots(f.project, 1).first();
  ShotFieldBinding::forColumn(QStringLiteral("content"))->set(shot, f.context(), QStringLiteral("x"));
  f.context().deleteObject(shot);
  f.context().save();
  EXPECT_EQ(ShotFieldCommit::flushPendingCommits(), 0);
  f.settle();
  EXPECT_TRUE(f.log.pushes.isEmpty());
}
