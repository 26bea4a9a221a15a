// The toolbar indicator's count of unsynced changes is one project's: deletions and gear kits made
// in another project do not show in it; marks that do not say where they were made count for every
// project rather than for none; another account's unsent kits count for nobody else.
#include "editing/ShotEdits.h"
#include "editing/ShotPushes.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Preferences.h"
#include "sync/PendingDeletes.h"
#include "workspace/PendingPushSweep.h"

#include "SyncTestSupport.h"

#include <QCoreApplication>
#include <memory>
#include <gtest/gtest.h>

namespace {

Project *addProject(ModelContext &context, const QString &name) {
  Project *project = SyncTestSupport::addProject(context, name);
  project->setNeedsSync(false);
  return project;
}

TEST(SyncStatusCount, DeletionsAndKitsCountOnlyInTheProjectTheyWereMadeIn) {
  QList<QUuid> sent;
  shotPushes().deleteShot = [&sent](QUuid id, QPointer<ModelContext>) -> QCoro::Task<> {
    sent << id;
    co_return;
  };
  auto store = ModelStore::openInMemory();
  ModelContext &context = store->mainContext();
  Project *mine = addProject(context, QStringLiteral("甲"));
  Project *other = addProject(context, QStringLiteral("乙"));
  Shot *doomed = SyncTestSupport::addShot(context, other, 1, QStringLiteral("乙一"), false);
  SyncTestSupport::addShot(context, mine, 1, QStringLiteral("甲一"), false);
  context.save();
  ASSERT_EQ(PendingPushSweep::pendingChangeCount(mine, context), 0);
  ASSERT_EQ(PendingPushSweep::pendingChangeCount(other, context), 0);

  // A shot deleted in the other project (through the shot edits, as every view does) and a kit
  // deleted from its call sheet: neither is this project's.
  ShotEdits::deleteShots({doomed}, context, std::nullopt, {});
  PendingDeletes::record(context, PendingDeletes::kGearKit, QUuid::createUuid(), other->remoteID());
  context.save();
  EXPECT_EQ(PendingPushSweep::pendingChangeCount(mine, context), 0);
  const qint64 otherCount = PendingPushSweep::pendingChangeCount(other, context);
  EXPECT_GE(otherCount, 2);

  // Unsent kits of the signed-in user: one saved in the other project, one marked by an earlier
  // build (no project).
  const std::unique_ptr<SyncTestSupport::Machine> me = SyncTestSupport::newUser("kitcount");
  const BackendClient &client = *me->client;
  Preferences &prefs = Preferences::standard();
  const QString user = me->userID().toString(QUuid::WithoutBraces).toLower();
  const QString key = QStringLiteral("gearKits.unsent.") + user;
  const QString kitThere = QUuid::createUuid().toString(QUuid::WithoutBraces);
  const QString kitUnknown = QUuid::createUuid().toString(QUuid::WithoutBraces);
  prefs.setValue(key, kitThere + QLatin1Char('@') + other->remoteID().toString(QUuid::WithoutBraces));
  EXPECT_EQ(PendingPushSweep::pendingChangeCount(mine, context, client), 0);
  EXPECT_EQ(PendingPushSweep::pendingChangeCount(other, context, client), otherCount + 1);
  prefs.setValue(key, prefs.stringValue(key).value_or(QString()) + QLatin1Char(',') + kitUnknown);
  EXPECT_EQ(PendingPushSweep::pendingChangeCount(mine, context, client), 1);
  EXPECT_EQ(PendingPushSweep::pendingChangeCount(other, context, client), otherCount + 2);
  // Another account that used this computer left unsent kits, in this project and unplaced: they
  // wait for that account and show in nobody else's count; signed out, no kit counts.
  const QString otherKey = QStringLiteral("gearKits.unsent.00000000-0000-4000-8000-0000000000aa");
  prefs.setValue(otherKey, QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('@') +
                               mine->remoteID().toString(QUuid::WithoutBraces) + QLatin1Char(',') +
                               QUuid::createUuid().toString(QUuid::WithoutBraces));
  EXPECT_EQ(PendingPushSweep::pendingChangeCount(mine, context, client), 1);
  EXPECT_EQ(PendingPushSweep::pendingChangeCount(other, context, client), otherCount + 2);
  const std::unique_ptr<SyncTestSupport::Machine> nobody = SyncTestSupport::signedOutMachine();
  EXPECT_EQ(PendingPushSweep::pendingChangeCount(mine, context, *nobody->client), 0);
  // A deletion whose project is not known (kept by an earlier build) counts everywhere too.
  PendingDeletes::record(context, PendingDeletes::kShot, QUuid::createUuid(), QUuid());
  EXPECT_EQ(PendingPushSweep::pendingChangeCount(mine, context, client), 2);
  prefs.remove(key);
  prefs.remove(otherKey);

  QCoreApplication::processEvents();  // the deletion's send, on the next turn
  resetShotPushes();
}

}  // namespace
