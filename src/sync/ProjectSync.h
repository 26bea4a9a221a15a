#pragma once

#include "backend/BackendClient.h"
#include "sync/SyncInFlight.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <optional>
#include <qcoro/qcorotask.h>

class Project;

// Project sync: push of a project's own fields (this file's operations). The pull and merge of
// projects live in ProjectPull.h.
namespace ProjectSync {

// Parameters of "upsert_project"; all six keys are always sent.
struct UpsertProjectParams {
  QString p_id;  // upper-case UUID text
  QString p_name;
  QString p_type;
  QString p_orientation;
  QString p_client;
  std::optional<QString> p_shooting_date;  // JSON null when absent

  static UpsertProjectParams from(const Project &project);
  QJsonObject toJson() const;
  bool operator==(const UpsertProjectParams &) const = default;
};

// Running pushes by project remoteID (main thread only).
SyncInFlight<QUuid> &pushesInFlight();

// Marks the project dirty, saves and pushes it (or joins the running push). Never throws; the
// outcome shows in needsSync and SyncStatus.
QCoro::Task<> saveAndPush(QPointer<Project> project, BackendClient &client = backendClient());

// One push with its repeats until the project holds what the backend received.
QCoro::Task<> push(QPointer<Project> project, BackendClient &client = backendClient());

}  // namespace ProjectSync
