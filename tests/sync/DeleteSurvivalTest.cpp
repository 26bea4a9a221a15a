// A deletion survives any stop: the store keeps it pending with the local deletion, a killed
// process leaves it so, and the first sweep after a restart sends it. Also the file an earlier
// version kept pending deletions in.
#include "SyncTestSupport.h"
#include "TestEnv.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppPaths.h"
#include "sync/PendingDeletes.h"
#include "sync/ShotSync.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

QString serverDeleted(const QUuid &shot) {
  return sql(QStringLiteral("SELECT deleted_at IS NOT NULL FROM public.shots WHERE id = '%1'").arg(lower(shot)));
}

QString legacyFile(const QUuid &user) {
  return AppPaths::dataDir() + QStringLiteral("/pending-deletes/") + lower(user) + QStringLiteral(".json");
}

void writeFile(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class DeleteSurvival : public ::testing::Test {
protected:
  void TearDown() override {
    if (m_probe.state() != QProcess::NotRunning) {
      m_probe.kill();
      m_probe.waitForFinished();
    }
  }

  // Another process deletes every shot of the machine's store file in one batch; it is killed with
  // SIGKILL as soon as it reports the local deletion saved. The machine then opens the file again,
  // as after a restart.
  // A failure here ends the calling test (ASSERT_NO_FATAL_FAILURE): the machine's store is open
  // again either way.
  void deleteElsewhereAndKill(Machine &m, const QString &mode) {
    const QString path = m.store->filePath();
    m.store.reset();
    const auto reopen = qScopeGuard([&m, path] { m.store = ModelStore::open(path); });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QV_PROBE_SESSION"), session(m));
    m_probe.setProcessEnvironment(env);
    m_probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_probe.start(QStringLiteral(QV_DELETE_PROBE), {mode, path, TestEnv::backendSetting("QV_BACKEND_URL"),
                                                     TestEnv::backendSetting("QV_BACKEND_ANON_KEY")});
    ASSERT_TRUE(m_probe.waitForStarted());
    while (!m_probe.canReadLine() && m_probe.waitForReadyRead(30000)) {
    }
    ASSERT_EQ(m_probe.readLine().trimmed(), QByteArray("deleted")) << "probe exit code " << m_probe.exitCode();
    m_probe.kill();
    ASSERT_TRUE(m_probe.waitForFinished());
    EXPECT_EQ(m_probe.exitStatus(), QProcess::CrashExit);
  }

  // Another process deletes every shot of the machine's store file and is killed by SIGKILL the
  // moment its first save after the deletion is done; the machine then opens the file again.
  void deleteElsewhereAndKillAtTheFirstSave(Machine &m) {
    const QString path = m.store->filePath();
    m.store.reset();
    const auto reopen = qScopeGuard([&m, path] { m.store = ModelStore::open(path); });
    const ProbeEnd end = runProbe(QStringLiteral(QV_DELETE_PROBE),
                                  {QStringLiteral("save"), path, TestEnv::backendSetting("QV_BACKEND_URL"),
                                   TestEnv::backendSetting("QV_BACKEND_ANON_KEY")},
                                  {{QStringLiteral("QV_PROBE_SESSION"), session(m)}});
    ASSERT_TRUE(end.killed) << "probe exit code " << end.exitCode;
    EXPECT_FALSE(end.output.contains("deleted")) << "killed within the deletion's own save";
  }

  static QString session(Machine &m) {
    return QString::fromUtf8(m.secrets->value(QStringLiteral("backend.session")).value_or(QByteArray()));
  }

  QProcess m_probe;
  SyncTestSupport::GatewaySwitch gateway;
};

TEST_F(DeleteSurvival, AProcessKilledRightAfterALocalDeleteStillDeletesOnTheServer) {
  auto a = newUserWithFileStore("killed");
  Project *project = addProject(a->context());
  Shot *shot = addShot(a->context(), project, 1, QStringLiteral("将被删除"));
  run(ShotSync::pushAllPending(a->context(), project, *a->client));
  const QUuid id = shot->remoteID();
  const QUuid projectID = project->remoteID();
  ASSERT_EQ(serverDeleted(id), QStringLiteral("f"));

  ASSERT_NO_FATAL_FAILURE(deleteElsewhereAndKill(*a, QStringLiteral("hold")));
  EXPECT_EQ(serverDeleted(id), QStringLiteral("f")) << "the killed process never sent the deletion";
  Project *reopened = projectByID(a->context(), projectID);
  ASSERT_NE(reopened, nullptr);
  EXPECT_TRUE(reopened->liveShots().isEmpty());
  EXPECT_EQ(PendingDeletes::ids(a->context(), PendingDeletes::kShot), QList<QUuid>{id});

  // The backend still lists the shot: a pull leaves it deleted, the sweep deletes it there.
  run(ShotSync::pullShots(reopened, a->context(), false, true, *a->client));
  EXPECT_TRUE(reopened->liveShots().isEmpty());
  run(ShotSync::pushAllPending(a->context(), {}, *a->client));
  EXPECT_EQ(serverDeleted(id), QStringLiteral("t"));
  EXPECT_TRUE(PendingDeletes::ids(a->context(), PendingDeletes::kShot).isEmpty());
}

TEST_F(DeleteSurvival, AKillAtTheFirstSaveAfterADeleteLeavesTheDeletePending) {
  auto a = newUserWithFileStore("firstsave");
  Project *project = addProject(a->context());
  QList<QUuid> ids;
  for (int i = 1; i <= 3; ++i) ids.append(addShot(a->context(), project, i, QStringLiteral("镜头%1").arg(i))->remoteID());
  run(ShotSync::pushAllPending(a->context(), project, *a->client));
  const QUuid projectID = project->remoteID();

  ASSERT_NO_FATAL_FAILURE(deleteElsewhereAndKillAtTheFirstSave(*a));
  Project *reopened = projectByID(a->context(), projectID);
  ASSERT_NE(reopened, nullptr);
  EXPECT_TRUE(reopened->liveShots().isEmpty()) << "the first save holds the local deletion";
  QList<QUuid> pending = PendingDeletes::ids(a->context(), PendingDeletes::kShot);
  std::sort(pending.begin(), pending.end());
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(pending, ids) << "and the pending deletes with it";

  run(ShotSync::pushAllPending(a->context(), {}, *a->client));
  for (const QUuid &id : std::as_const(ids)) EXPECT_EQ(serverDeleted(id), QStringLiteral("t"));
}

TEST_F(DeleteSurvival, ABatchDeletedOfflineIsGoneOnTheServerAfterARestart) {
  auto a = newUserWithFileStore("batch");
  Project *project = addProject(a->context());
  QList<QUuid> ids;
  for (int i = 1; i <= 20; ++i) ids.append(addShot(a->context(), project, i, QStringLiteral("镜头%1").arg(i))->remoteID());
  run(ShotSync::pushAllPending(a->context(), project, *a->client));
  ASSERT_EQ(sql(QStringLiteral("SELECT count(*) FROM public.shots WHERE project_id = '%1' AND deleted_at IS NULL")
                    .arg(lower(project->remoteID()))),
            QStringLiteral("20"));
  const QUuid projectID = project->remoteID();

  gateway.stop();
  ASSERT_NO_FATAL_FAILURE(deleteElsewhereAndKill(*a, QStringLiteral("send")));
  gateway.start();
  QList<QUuid> pending = PendingDeletes::ids(a->context(), PendingDeletes::kShot);
  std::sort(pending.begin(), pending.end());
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(pending, ids);

  run(ShotSync::pushAllPending(a->context(), {}, *a->client));
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM public.shots WHERE project_id = '%1' AND deleted_at IS NULL")
                    .arg(lower(projectID))),
            QStringLiteral("0"));
  EXPECT_TRUE(PendingDeletes::ids(a->context(), PendingDeletes::kShot).isEmpty());
}

TEST_F(DeleteSurvival, TheFileOfAnEarlierVersionIsTakenInOnceAndSent) {
  auto a = newUser("legacy");
  Project *project = addProject(a->context());
  Shot *shot = addShot(a->context(), project, 1, QStringLiteral("旧版本删掉的"));
  run(ShotSync::pushAllPending(a->context(), project, *a->client));
  const QUuid id = shot->remoteID();
  // The earlier version deleted it locally and wrote the pending deletion to its own file only.
  a->context().deleteObject(shot);
  a->context().save();
  const QUuid foreignUser = QUuid::createUuid();
  const QByteArray entry = QStringLiteral(R"({"kind":"shot","id":"%1"})").arg(lower(id)).toUtf8();
  writeFile(legacyFile(a->userID()), "[" + entry + "," + entry + "]");
  writeFile(legacyFile(foreignUser), "[" + entry + "]");

  // The first sweep takes the file in before it sends anything.
  {
    ExchangeGate gate(*a, ExchangeGate::Point::beforeSending, pathEndsWith(QStringLiteral("/rpc/delete_shot")));
    QCoro::Task<> sweeping = ShotSync::pushAllPending(a->context(), {}, *a->client);
    ASSERT_TRUE(gate.waitUntilHolding());
    EXPECT_EQ(PendingDeletes::ids(a->context(), PendingDeletes::kShot), QList<QUuid>{id});
    EXPECT_FALSE(a->context().hasChanges());
    EXPECT_FALSE(QFile::exists(legacyFile(a->userID())));
    EXPECT_TRUE(QFile::exists(legacyFile(foreignUser))) << "another user's file is not this store's";
    run(ShotSync::pullShots(project, a->context(), false, true, *a->client));
    EXPECT_EQ(shotByID(project, id), nullptr);
    gate.release();
    run(std::move(sweeping));
  }
  EXPECT_EQ(serverDeleted(id), QStringLiteral("t"));
  EXPECT_TRUE(PendingDeletes::ids(a->context(), PendingDeletes::kShot).isEmpty());
  QFile::remove(legacyFile(foreignUser));
}

}  // namespace
