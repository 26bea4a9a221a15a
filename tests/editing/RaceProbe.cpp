// A member's machine in a process of its own, for the race test: "<store> <backend url> <public key>
// <project id>" takes the session handed in QV_PROBE_SESSION, pulls the project into the store and
// wires the machine as the workspace does (realtime feed with its echo check, a catch-up of every
// announced change of the project, pushes through the editing layer). It prints "ready", then
// reads lines on its input:
//   "edit <ms> <shot id> <column> <text>"  an edit of a cell, <ms> after "go"
//   "go"                                   starts the clock of the edits read since the last "go"
//   "dump"                                 prints the project's live shots, "unsent=<n>" and "end"
//   "quit"                                 ends the process
#include "backend/BackendClient.h"
#include "backend/RealtimeChange.h"
#include "backend/RealtimeClient.h"
#include "backend/RealtimeSync.h"
#include "editing/ShotFieldBinding.h"
#include "editing/ShotFieldCommit.h"
#include "editing/ShotPushes.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Clock.h"
#include "sync/ShotSync.h"
#include "ProbeSession.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Edit {
  int ms = 0;
  QUuid shot;
  QString column;
  QString text;
};

QString lower(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toLower(); }

void runToEnd(QCoro::Task<> task) {
  bool done = false;
  [](QCoro::Task<> t, bool *flag) -> QCoro::Task<> {
    co_await std::move(t);
    *flag = true;
  }(std::move(task), &done);
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void dump(const Project *project) {
  QStringList lines;
  int unsent = 0;
  for (const Shot *s : project->liveShots()) {
    lines.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                     .arg(lower(s->remoteID()))
                     .arg(s->order())
                     .arg(s->shotNumber(), s->content(), s->size(), s->note().value_or(QString()),
                          s->shootingScene().value_or(QString())));
    if (s->hasUnsyncedChanges() || !s->unsyncedFields().isEmpty()) ++unsent;
  }
  if (ShotFieldCommit::pendingCommitCount() > 0) ++unsent;
  lines.sort();
  for (const QString &line : lines) std::printf("%s\n", qPrintable(line));
  std::printf("unsent=%d\nend\n", unsent);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 5) return 2;
  const QUuid projectID = QUuid::fromString(args.at(4));

  ProbeSession session;
  if (!session.start(args.at(2), args.at(3))) return 3;
  BackendClient &client = *session.client;

  std::unique_ptr<ModelStore> store = ModelStore::open(args.at(1));
  ModelContext &context = store->mainContext();
  auto *made = context.insert(std::make_unique<Project>(QStringLiteral("同时编辑"), ProjectType::ad,
                                                         ProjectOrientation::landscape, QString(), std::nullopt,
                                                         QDateTime::currentDateTimeUtc()));
  made->setRemoteID(projectID);
  made->setNeedsSync(false);
  context.save();
  QPointer<Project> project = made;
  runToEnd(ShotSync::pullShots(project, context, false, true, client));

  RealtimeSync feed(client.realtime(), Clock::system());
  feed.setEchoCheck([&context](const RealtimeChange &change) {
    return change.table == QLatin1String("shots") &&
           ShotSync::holdsAnnouncedShot(context, change.changedRecord(), change.type == RealtimeChange::Type::remove);
  });
  std::vector<QCoro::Task<>> catchUps;
  runToEnd(feed.start([] {}, [&](bool full, const QSet<QUuid> &projects) {
    if (!full && !projects.contains(projectID)) return;
    QList<QPointer<Project>> one;
    one.append(project);
    catchUps.push_back(ShotSync::catchUp(one, context, false, true, client, std::nullopt, true));
  }));
  ShotPushes &pushes = shotPushes();
  pushes.saveAndPush = [&client, &feed, projectID](QPointer<Shot> s, QPointer<ModelContext> c) {
    feed.touchProject(projectID);
    return ShotSync::saveAndPush(s, c.data(), client);
  };
  pushes.deleteShot = [&client, &feed, projectID](QUuid id, QPointer<ModelContext> c) {
    feed.touchProject(projectID);
    return ShotSync::deleteShot(id, c, client);
  };

  QList<Edit> edits;
  const auto handle = [&](const QString &line) {
    if (line == QLatin1String("quit")) {
      app.quit();
    } else if (line == QLatin1String("dump")) {
      if (project) dump(project);
    } else if (line == QLatin1String("go")) {
      for (const Edit &edit : std::as_const(edits)) {
        QTimer::singleShot(edit.ms, Qt::PreciseTimer, &app, [&context, project, edit] {
          if (!project) return;
          for (Shot *shot : project->liveShots())
            if (shot->remoteID() == edit.shot) ShotFieldBinding::forColumn(edit.column)->set(shot, context, edit.text);
        });
      }
      edits.clear();
    } else if (line.startsWith(QLatin1String("edit "))) {
      const QStringList parts = line.split(QLatin1Char(' '));
      if (parts.size() >= 5)
        edits.append(Edit{parts.at(1).toInt(), QUuid::fromString(parts.at(2)), parts.at(3),
                          parts.mid(4).join(QLatin1Char(' '))});
    }
  };
  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    // Every line that arrived, also those already buffered.
    do {
      std::string raw;
      if (!std::getline(std::cin, raw)) {
        input.setEnabled(false);
        app.quit();
        return;
      }
      handle(QString::fromStdString(raw).trimmed());
    } while (std::cin.rdbuf()->in_avail() > 0);
  });
  std::printf("ready\n");
  std::fflush(stdout);
  const int code = app.exec();
  for (QCoro::Task<> &task : catchUps) runToEnd(std::move(task));
  return code;
}
