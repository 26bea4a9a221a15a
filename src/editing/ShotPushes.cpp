#include "editing/ShotPushes.h"

#include "backend/BackendClient.h"
#include "model/ModelContext.h"
#include "sync/ShotSync.h"

ShotPushes ShotPushes::defaults() {
  ShotPushes p;
  p.saveAndPush = [](QPointer<Shot> shot, QPointer<ModelContext> context) -> QCoro::Task<> {
    return ShotSync::saveAndPush(shot, context.data());
  };
  p.saveStatusChange = [](QPointer<Shot> shot, QPointer<ModelContext> context) -> QCoro::Task<> {
    return ShotSync::saveStatusChange(shot, context.data());
  };
  p.deleteShot = [](QUuid id, QPointer<ModelContext> context) -> QCoro::Task<> {
    return ShotSync::deleteShot(id, context);
  };
  p.uploadReferenceImage = [](QByteArray data, QString key, QString type) -> QCoro::Task<> {
    return ShotSync::uploadReferenceImage(std::move(data), std::move(key), std::move(type));
  };
  p.downloadReferenceImage = [](QString key) -> QCoro::Task<QByteArray> {
    return backendClient().storageDownload(QStringLiteral("shot-reference-images"), std::move(key));
  };
  return p;
}

ShotPushes &shotPushes() {
  static ShotPushes pushes = ShotPushes::defaults();
  return pushes;
}

void resetShotPushes() { shotPushes() = ShotPushes::defaults(); }
