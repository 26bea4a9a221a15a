// A small program for the delete survival tests. "<hold|send|save> <store> <backend url> <public key>":
// takes the session handed in QV_PROBE_SESSION, deletes every shot of the store's projects in one
// batch the way the shot table does, prints "deleted" once the local deletion is saved and runs
// until it is killed. "hold" keeps every "delete_shot" request from leaving; "send" lets them go;
// "save" ends the process by SIGKILL the moment the store's first save after the deletion is done.
#include "backend/BackendClient.h"
#include "editing/ShotEdits.h"
#include "editing/ShotPushes.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/ShotSync.h"
#include "KillPoint.h"
#include "ProbeSession.h"

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <qcoro/qcorotimer.h>

namespace {

QCoro::Task<BackendResponse> holdingDeletes(BackendTransport live, BackendRequest request) {
  if (request.url.path().endsWith(QLatin1String("/rpc/delete_shot"))) {
    for (;;) co_await QCoro::sleepFor(std::chrono::seconds(1));
  }
  QCoro::Task<BackendResponse> exchange = live(std::move(request));
  BackendResponse response = co_await std::move(exchange);
  co_return response;
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 5) return 2;
  const bool hold = args.at(1) == QLatin1String("hold");

  ProbeSession session;
  if (!session.start(args.at(3), args.at(4))) return 3;
  BackendClient &client = *session.client;
  if (hold) {
    BackendTransport live = client.transport();
    client.setTransport([live](BackendRequest request) { return holdingDeletes(live, std::move(request)); });
  }
  shotPushes().deleteShot = [&client](QUuid id, QPointer<ModelContext> context) {
    return ShotSync::deleteShot(id, context, client);
  };

  std::unique_ptr<ModelStore> store = ModelStore::open(args.at(2));
  ModelContext &context = store->mainContext();
  QList<Shot *> shots;
  for (Project *project : context.fetch<Project>()) shots.append(project->orderedShots());
  if (shots.isEmpty()) return 4;
  if (args.at(1) == QLatin1String("save")) KillPoint::at(&context, &ModelContext::didSave);
  ShotEdits::deleteShots(shots, context);
  if (context.hasChanges()) return 5;
  std::printf("deleted\n");
  std::fflush(stdout);
  return app.exec();
}
