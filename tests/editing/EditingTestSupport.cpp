#include "EditingTestSupport.h"

#include "editing/ShotFieldCommit.h"
#include "editing/ShotRef.h"
#include "editing/UndoRegistrar.h"
#include "model/Project.h"
#include "model/Shot.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace editingtest {

EditingFixture::EditingFixture() {
  m_store = ModelStore::openInMemory();
  m_window = std::make_unique<QWidget>();
  m_history = UndoHistory::forWindow(m_window.get());
  UndoRegistrar::shared().setHistory(m_history);
  ShotRef::clearReplacements();
  PushLog *l = &log;
  ShotPushes &p = shotPushes();
  p.saveAndPush = [l](QPointer<Shot> shot, QPointer<ModelContext> context) -> QCoro::Task<> {
    if (shot) {
      l->pushes.append(shot->remoteID());
      shot->setNeedsSync(false);
      if (context) context->save();
    }
    co_return;
  };
  p.saveStatusChange = [l](QPointer<Shot> shot, QPointer<ModelContext>) -> QCoro::Task<> {
    if (shot) l->statusPushes.append(shot->remoteID());
    co_return;
  };
  p.deleteShot = [l](QUuid id, QPointer<ModelContext>) -> QCoro::Task<> {
    l->deletes.append(id);
    co_return;
  };
  p.uploadReferenceImage = [l](QByteArray, QString key, QString type) -> QCoro::Task<> {
    if (l->failingUploads.contains(key.section(QLatin1Char('.'), -1))) throw std::runtime_error("upload failed");
    l->uploads.append(key);
    l->uploadTypes.insert(key, type);
    co_return;
  };
  p.downloadReferenceImage = [l](QString key) -> QCoro::Task<QByteArray> {
    if (!l->objects.contains(key)) throw std::runtime_error("no such object");
    co_return l->objects.value(key);
  };
  project = addProject();
}

EditingFixture::~EditingFixture() {
  ShotFieldCommit::discardPendingCommits();
  settle();
  UndoRegistrar::shared().setHistory(nullptr);
  resetShotPushes();
}

Project *EditingFixture::addProject(const QString &name) {
  auto *p = context().insert(std::make_unique<Project>(name, ProjectType::ad, ProjectOrientation::landscape,
                                                        QStringLiteral("客户"), std::nullopt,
                                                        QDateTime::currentDateTimeUtc()));
  context().save();
  return p;
}

QList<Shot *> EditingFixture::addShots(Project *p, int n) {
  QList<Shot *> shots;
  for (int i = 1; i <= n; ++i) {
    auto shot = std::make_unique<Shot>(i, QString::asprintf("%02d", i), QStringLiteral("中景"), QStringLiteral("固定"),
                                       std::nullopt, std::nullopt, std::nullopt, QStringLiteral("镜头 %1").arg(i),
                                       std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringList(),
                                       ShotStatus::pending, std::nullopt, QDateTime::currentDateTimeUtc(), false);
    Shot *raw = context().insert(std::move(shot));
    raw->setProject(p);
    shots.append(raw);
  }
  context().save();
  return shots;
}

void EditingFixture::settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (m_history) m_history->endGrouping();
}

QString EditingFixture::content(const Project *p) {
  QJsonArray rows;
  const auto opt = [](const std::optional<QString> &v) { return v ? QJsonValue(*v) : QJsonValue(); };
  for (const Shot *s : p->orderedShots()) {
    QJsonObject o;
    o.insert(QStringLiteral("order"), s->order());
    o.insert(QStringLiteral("number"), s->shotNumber());
    o.insert(QStringLiteral("size"), s->size());
    o.insert(QStringLiteral("movement"), s->movement());
    o.insert(QStringLiteral("focal"), opt(s->focalLength()));
    o.insert(QStringLiteral("time"), opt(s->shootingTime()));
    o.insert(QStringLiteral("scene"), opt(s->shootingScene()));
    o.insert(QStringLiteral("content"), s->content());
    o.insert(QStringLiteral("dialogue"), opt(s->dialogue()));
    o.insert(QStringLiteral("duration"), s->durationSec() ? QJsonValue(*s->durationSec()) : QJsonValue());
    o.insert(QStringLiteral("note"), opt(s->note()));
    o.insert(QStringLiteral("takeNote"), opt(s->takeNote()));
    o.insert(QStringLiteral("tags"), QJsonArray::fromStringList(s->tags()));
    o.insert(QStringLiteral("custom"), s->customFieldsJSON());
    o.insert(QStringLiteral("image"), opt(s->refImagePath()));
    o.insert(QStringLiteral("images"), QJsonArray::fromStringList(s->refImagePaths()));
    o.insert(QStringLiteral("status"), rawValue(s->status()));
    rows.append(o);
  }
  return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Indented));
}

}  // namespace editingtest
