// Two members editing one project at the same moment against the stand-in, each machine wired as
// the workspace wires it (realtime feed, echo check, catch-up of announced changes) and each in a
// process of its own: once nobody edits any more, both stores hold what the server holds, and
// nothing is left unsent.
#include "SyncTestSupport.h"
#include "TestEnv.h"

#include "backend/RealtimeChange.h"
#include "backend/RealtimeClient.h"
#include "backend/RealtimeSync.h"
#include "editing/ShotEdits.h"
#include "editing/ShotFieldBinding.h"
#include "editing/ShotFieldCommit.h"
#include "editing/ShotPushes.h"
#include "editing/UndoHistory.h"
#include "editing/UndoRegistrar.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Clock.h"
#include "sync/ShotSync.h"

#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace SyncTestSupport;

namespace {

// The in-process member's machine as the workspace wires it: its feed drops only the echoes the
// store confirms and catches the project up for every batch that names it. (The other member runs
// the same wiring in a process of its own, RaceProbe.cpp: pushes in flight and the order of local
// writes are kept per process.)
struct Member {
  Member(std::unique_ptr<Machine> machine, Project *shared)
      : m(std::move(machine)), project(shared), projectID(shared->remoteID()),
        feed(m->client->realtime(), Clock::system()) {
    feed.setEchoCheck([this](const RealtimeChange &change) {
      return change.table == QLatin1String("shots") &&
             ShotSync::holdsAnnouncedShot(m->context(), change.changedRecord(),
                                          change.type == RealtimeChange::Type::remove);
    });
    run(feed.start([] {}, [this](bool full, const QSet<QUuid> &projects) {
      if (!full && !projects.contains(projectID)) return;
      QList<QPointer<Project>> one;
      one.append(project);
      catchUps.push_back(ShotSync::catchUp(one, m->context(), false, true, *m->client, std::nullopt, true));
    }));
  }
  ~Member() {
    for (QCoro::Task<> &task : catchUps) run(std::move(task));
    run(feed.stop());
  }

  std::unique_ptr<Machine> m;
  QPointer<Project> project;
  QUuid projectID;
  RealtimeSync feed;
  std::vector<QCoro::Task<>> catchUps;
};

QString field(const std::optional<QString> &value) { return value.value_or(QString()); }

// The project's live shots as "id|order|number|content|size|note|scene" lines in id order.
QString storeState(const Project *project) {
  QStringList lines;
  for (const Shot *s : project->liveShots())
    lines.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                     .arg(lower(s->remoteID()))
                     .arg(s->order())
                     .arg(s->shotNumber(), s->content(), s->size(), field(s->note()), field(s->shootingScene())));
  lines.sort();
  return lines.join(QLatin1Char('\n'));
}

QString serverState(const QUuid &project) {
  return sql(QStringLiteral("SELECT string_agg(concat_ws('|', id, \"order\", shot_number, coalesce(content, ''), "
                            "coalesce(size, ''), coalesce(note, ''), coalesce(shooting_scene, '')), E'\\n' ORDER BY id) "
                            "FROM public.shots WHERE project_id = '%1' AND deleted_at IS NULL")
                 .arg(lower(project)));
}

bool nothingUnsent(const Project *project) {
  if (ShotFieldCommit::pendingCommitCount() > 0) return false;
  for (const Shot *s : project->liveShots())
    if (s->hasUnsyncedChanges() || !s->unsyncedFields().isEmpty()) return false;
  return true;
}

// The next line the probe writes (empty after a timeout).
QByteArray probeLine(QProcess &probe) {
  waitUntil([&probe] { return probe.canReadLine() || probe.state() == QProcess::NotRunning; }, 10000);
  return probe.canReadLine() ? probe.readLine().trimmed() : QByteArray();
}

// The probe's store as storeState gives it, and whether anything there is unsent.
QString probeState(QProcess &probe, bool *unsent) {
  probe.write("dump\n");
  QStringList lines;
  for (QByteArray line = probeLine(probe); !line.isEmpty() && line != "end"; line = probeLine(probe)) {
    if (line.startsWith("unsent=")) *unsent = line != "unsent=0";
    else lines.append(QString::fromUtf8(line));
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

TEST(Race, TwoMembersEditingWithinOneSecondEndEqualToTheServer) {
  auto owner = newUser("race-a");
  auto other = newUser("race-b");
  Project *pa = addProject(owner->context(), QStringLiteral("同时编辑"));
  for (int i = 1; i <= 6; ++i) addShot(owner->context(), pa, i, QStringLiteral("镜头 %1").arg(i));
  run(ShotSync::pushAllPending(owner->context(), pa, *owner->client));
  const QUuid project = pa->remoteID();
  sql(QStringLiteral("INSERT INTO public.memberships (project_id, user_id, permission) VALUES ('%1', '%2', 'editor')")
          .arg(lower(project), lower(other->userID())));

  QTemporaryDir dir;
  QProcess b;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QV_PROBE_SESSION"),
             QString::fromUtf8(other->secrets->value(QStringLiteral("backend.session")).value_or(QByteArray())));
  b.setProcessEnvironment(env);
  b.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  b.start(QStringLiteral(QV_RACE_PROBE), {dir.filePath(QStringLiteral("b.sqlite")), TestEnv::backendSetting("QV_BACKEND_URL"),
                                          TestEnv::backendSetting("QV_BACKEND_ANON_KEY"), lower(project)});
  ASSERT_TRUE(b.waitForStarted(10000));
  const auto endProbe = qScopeGuard([&b] {
    b.write("quit\n");
    if (!b.waitForFinished(10000)) b.kill();
    b.waitForFinished();
  });
  ASSERT_EQ(probeLine(b), QByteArray("ready")) << "the other member's machine did not start";

  Member a(std::move(owner), pa);
  ShotPushes &pushes = shotPushes();
  pushes.saveAndPush = [&a](QPointer<Shot> s, QPointer<ModelContext> c) {
    a.feed.touchProject(a.projectID);
    return ShotSync::saveAndPush(s, c.data(), *a.m->client);
  };
  pushes.deleteShot = [&a](QUuid id, QPointer<ModelContext> c) {
    a.feed.touchProject(a.projectID);
    return ShotSync::deleteShot(id, c, *a.m->client);
  };
  QWidget window;
  UndoRegistrar::shared().setHistory(UndoHistory::forWindow(&window));

  QString server, inA, inB;
  bool unsentB = true;
  // Nobody edits any more: soon after, both stores hold what the server holds (the wait ends as soon
  // as they do; its bound leaves room for a loaded two-core machine, where the other member's
  // process and its pushes share the cores).
  const auto settled = [&] {
    return waitUntil(
        [&] {
          if (!a.project || !nothingUnsent(a.project)) return false;
          server = serverState(project);
          inA = storeState(a.project);
          inB = probeState(b, &unsentB);
          return !unsentB && inA == server && inB == server;
        },
        30000);
  };
  const auto explain = [&] {
    return "server:\n" + server.toStdString() + "\nA (unsent: " + std::to_string(!nothingUnsent(a.project)) +
           "):\n" + storeState(a.project).toStdString() + "\nB (unsent: " + std::to_string(unsentB) + "):\n" +
           inB.toStdString();
  };
  int planned = 0;
  int fired = 0;
  // A's edit of a cell `at` milliseconds from now.
  const auto editA = [&](int at, const QUuid &shotID, const QString &column, const QString &text) {
    ++planned;
    QTimer::singleShot(at, Qt::PreciseTimer, [&fired, &a, shotID, column, text] {
      ++fired;
      if (Shot *shot = a.project ? shotByID(a.project, shotID) : nullptr)
        ShotFieldBinding::forColumn(column)->set(shot, a.m->context(), text);
    });
  };
  // B's edits, `at` milliseconds from the "go" that follows them.
  const auto editB = [&b](int at, const QUuid &shotID, const QString &column, const QString &text) {
    b.write(QStringLiteral("edit %1 %2 %3 %4\n").arg(at).arg(lower(shotID), column, text).toUtf8());
  };
  QList<QUuid> ids;
  for (const Shot *s : pa->orderedShots()) ids.append(s->remoteID());

  // Within one second: random cells of random shots by both, and both editing different fields of
  // one shot within milliseconds.
  std::mt19937 rng(48);
  const QStringList columns{QStringLiteral("content"), QStringLiteral("col.size"), QStringLiteral("col.note"),
                            QStringLiteral("col.shootingScene")};
  QList<std::function<void()>> planA;
  for (int i = 0; i < 24; ++i) {
    const int at = std::uniform_int_distribution<int>(0, 1000)(rng);
    const QUuid shot = ids.at(std::uniform_int_distribution<int>(0, int(ids.size()) - 1)(rng));
    const QString column = columns.at(std::uniform_int_distribution<int>(0, int(columns.size()) - 1)(rng));
    if (i % 2 == 0) planA.append([=, &editA] { editA(at, shot, column, QStringLiteral("A-%1").arg(i)); });
    else editB(at, shot, column, QStringLiteral("B-%1").arg(i));
  }
  planA.append([&] { editA(300, ids.at(0), QStringLiteral("col.size"), QStringLiteral("A 的景别")); });
  editB(300, ids.at(0), QStringLiteral("col.shootingScene"), QStringLiteral("B 的场景"));
  b.write("go\n");
  for (const auto &plan : planA) plan();
  ASSERT_TRUE(waitUntil([&] { return fired == planned; }, 5000));
  ASSERT_TRUE(a.project);
  EXPECT_TRUE(settled()) << explain();

  // A deletes a shot B is typing into; the shots after it move up at A.
  const QUuid doomed = ids.at(2);
  editB(0, doomed, QStringLiteral("content"), QStringLiteral("B 正在打的字"));
  editB(150, doomed, QStringLiteral("content"), QStringLiteral("B 正在打的字，还在打"));
  b.write("go\n");
  QTimer::singleShot(100, Qt::PreciseTimer, [&a, doomed] {
    if (Shot *shot = a.project ? shotByID(a.project, doomed) : nullptr) ShotEdits::deleteShots({shot}, a.m->context());
  });
  EXPECT_TRUE(settled()) << explain();
  EXPECT_FALSE(inB.contains(lower(doomed))) << "the shot A deleted is gone at B";
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM public.shots WHERE project_id = '%1' AND deleted_at IS NULL")
                    .arg(lower(project))),
            QStringLiteral("5"));

  // With nothing else going on, both edit different fields of one shot in the same moment: each
  // machine's own write and the other's announcement meet.
  editB(0, ids.at(1), QStringLiteral("col.note"), QStringLiteral("B 的拍摄备注"));
  b.write("go\n");
  if (Shot *shot = shotByID(a.project, ids.at(1)))
    ShotFieldBinding::forColumn(QStringLiteral("col.size"))->set(shot, a.m->context(), QStringLiteral("A 的特写"));
  EXPECT_TRUE(settled()) << explain();
  EXPECT_TRUE(inA.contains(QStringLiteral("A 的特写|B 的拍摄备注"))) << inA.toStdString();

  UndoRegistrar::shared().setHistory(nullptr);
  resetShotPushes();
}
