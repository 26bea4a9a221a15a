#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <functional>
#include <qcoro/qcorotask.h>

class ModelContext;
class Shot;

// What the shot operations hand to the backend, one seam over ShotSync (tests record instead).
// The defaults call ShotSync with the shared backend client.
struct ShotPushes {
  // Saves and pushes one shot ("upsert_shot"); never throws.
  std::function<QCoro::Task<>(QPointer<Shot>, QPointer<ModelContext>)> saveAndPush;
  // Pushes a status change ("set_shot_status"); never throws.
  std::function<QCoro::Task<>(QPointer<Shot>, QPointer<ModelContext>)> saveStatusChange;
  // Deletes a shot row whose deletion the context's store has recorded; pending until the backend
  // confirms. Never throws.
  std::function<QCoro::Task<>(QUuid, QPointer<ModelContext>)> deleteShot;
  // Uploads image bytes as an object of "shot-reference-images"; throws on failure.
  std::function<QCoro::Task<>(QByteArray, QString, QString)> uploadReferenceImage;
  // Downloads an object of "shot-reference-images"; throws on failure.
  std::function<QCoro::Task<QByteArray>(QString)> downloadReferenceImage;

  static ShotPushes defaults();
};

// The process-wide seam; reset() restores the defaults.
ShotPushes &shotPushes();
void resetShotPushes();
