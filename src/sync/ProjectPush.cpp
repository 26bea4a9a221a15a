/*
 * Sends a project's own fields to the backend and clears its dirty state once the backend holds
 * what the project holds. saveAndPush marks the project dirty, saves it and runs push through the
 * map of pushes in flight, keyed by remote id. push builds the parameters, sends them, then builds
 * them again and compares: a difference means an edit came in during the call, and another round
 * sends it. The project and the signed-in user can change during a wait, so both are checked again
 * after it.
 */
#include "sync/ProjectSync.h"

#include "backend/BackendTime.h"
#include "backend/SyncStatus.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "platform/Tr.h"
#include "sync/ShotSync.h"
#include "sync/SyncSequence.h"

#include <cstdio>

namespace ProjectSync {

namespace {

bool isLive(const QPointer<Project> &project) { return project && project->isLive(); }

bool sameUser(BackendClient &client, const QUuid &user) {
  const auto session = client.currentSession();
  return session && session->user.id == user;
}

void report(const std::exception_ptr &error) {
  const QString description = ShotSync::errorDescription(error);
  std::fprintf(stderr, "ProjectSync.push error: %s\n", qPrintable(description));
  SyncStatus::shared().recordFailure(qvtr("✗ 推送失败：%@", description));
}

}  // namespace

UpsertProjectParams UpsertProjectParams::from(const Project &project) {
  UpsertProjectParams p;
  p.p_id = project.remoteID().toString(QUuid::WithoutBraces).toUpper();
  p.p_name = project.name();
  p.p_type = rawValue(project.type());
  p.p_orientation = project.orientationRawValue();
  p.p_client = project.client();
  // Without a date the member stays empty, and toJson then sends the key with a null instead of
  // leaving it out.
  if (project.shootingDate()) p.p_shooting_date = formatBackendTimestamp(*project.shootingDate());
  return p;
}

QJsonObject UpsertProjectParams::toJson() const {
  return QJsonObject{{QStringLiteral("p_id"), p_id},
                     {QStringLiteral("p_name"), p_name},
                     {QStringLiteral("p_type"), p_type},
                     {QStringLiteral("p_orientation"), p_orientation},
                     {QStringLiteral("p_client"), p_client},
                     {QStringLiteral("p_shooting_date"),
                      p_shooting_date ? QJsonValue(*p_shooting_date) : QJsonValue(QJsonValue::Null)}};
}

SyncInFlight<QUuid> &pushesInFlight() {
  static SyncInFlight<QUuid> map;
  return map;
}

QCoro::Task<> saveAndPush(QPointer<Project> project, BackendClient &client) {
  if (!isLive(project)) co_return;
  // Set before the save, so the store also keeps the project marked as unsent if the push fails.
  // push sends nothing for a clean project.
  project->setNeedsSync(true);
  if (ModelContext *context = project->context()) {
    try {
      context->save();
    } catch (...) {
      // The backend, the other copy, still gets what this computer could not keep.
      SyncStatus::shared().recordFailure(
          qvtr("未能保存本机项目，请重试：%@", ShotSync::errorDescription(std::current_exception())));
    }
  }
  const QUuid id = project->remoteID();
  // The project guard is copied into the body, but the client is held by reference and must
  // outlive the run.
  std::function<QCoro::Task<>()> body = [project, &client]() { return push(project, client); };
  co_await pushesInFlight().run(id, std::move(body));
}

QCoro::Task<> push(QPointer<Project> project, BackendClient &client) {
  SyncStatus::shared().beginOperation();
  std::exception_ptr failure;
  QUuid user;
  try {
    user = (co_await client.session()).user.id;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (!isCancellationError(failure)) report(failure);
    SyncStatus::shared().endOperation(false);
    co_return;
  }

  // Rounds until the project holds what was sent (no `break` in this loop: it waits on the network).
  const QString procedure = QStringLiteral("upsert_project");
  bool failed = false;
  while (!failed) {
    // The way out on success: a round that confirmed everything has cleared needsSync, so the next
    // pass ends here.
    if (!isLive(project) || !project->needsSync()) {
      SyncStatus::shared().endOperation(true);
      co_return;
    }
    failed = !sameUser(client, user);
    if (!failed) {
      const UpsertProjectParams sent = UpsertProjectParams::from(*project);
      // Taken before the call, so that confirm works from the edit times that belong to the values
      // sent.
      const QMap<QString, qint64> sentFields = project->unsyncedFields().times();
      const QJsonObject params = sent.toJson();
      const QUuid id = project->remoteID();
      try {
        co_await client.rpc(procedure, params);
        // Noted before any further check: a pull begun earlier may hold a listing without this
        // project, and this mark keeps that pull from deleting it.
        SyncSequence::noteWritten(SyncSequence::kProject, id);
      } catch (...) {
        failure = std::current_exception();
      }
      if (failure) {
        if (!isCancellationError(failure)) report(failure);
        failed = true;
      } else if (!isLive(project) || !sameUser(client, user)) {
        // The call succeeded, but the dirty state is left alone because the project is gone or the
        // user has changed. The operation ends as failed, without a message.
        failed = true;
      } else {
        UnsyncedFields left = project->unsyncedFields();
        if (left.confirm(sentFields)) project->setUnsyncedFields(left);
        // If "A" was sent and the name became "B" during the call, the two differ, needsSync stays
        // set and the next round sends "B". Changed back to "A" in time, they match and the
        // project is clean.
        if (UpsertProjectParams::from(*project) == sent) {
          project->setNeedsSync(false);
          project->setUnsyncedFields(UnsyncedFields());
          try {
            if (ModelContext *context = project->context()) context->save();
          } catch (...) {
            report(std::current_exception());
            failed = true;
          }
        }
      }
    }
  }
  SyncStatus::shared().endOperation(false);
}

}  // namespace ProjectSync
