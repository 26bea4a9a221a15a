#include "schedule/DayScheduleChanges.h"

#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "platform/DelayTimer.h"
#include "sync/ShootDaySync.h"

#include <QDateTime>
#include <algorithm>

namespace {

void saveQuietly(ModelContext &context) {
  try {
    context.save();
  } catch (...) {
  }
}

QCoro::Task<> pushDays(QList<QPointer<ShootDay>> days, QUuid projectID, QPointer<ModelContext> context,
                       BackendClient *client) {
  for (const QPointer<ShootDay> &day : days) {
    QCoro::Task<> push = ShootDaySync::push(day, projectID, *client);
    co_await push;
  }
  if (context) saveQuietly(*context);
}

}  // namespace

DayScheduleChanges::DayScheduleChanges(Project *project, ModelContext &context, bool demoMode, BackendClient &client)
    : m_project(project), m_context(context), m_demoMode(demoMode), m_client(client) {}

QList<ShootDay *> DayScheduleChanges::days(const Project *project) {
  if (!project) return {};
  QList<ShootDay *> out = project->shootDays();
  std::stable_sort(out.begin(), out.end(), [](const ShootDay *a, const ShootDay *b) { return a->dayOrder() < b->dayOrder(); });
  return out;
}

void DayScheduleChanges::commitDays(const QList<ShootDay *> &days) {
  if (onCommit) onCommit();
  if (days.isEmpty()) return;
  QList<QPointer<ShootDay>> held;
  for (ShootDay *day : days) {
    day->setUpdatedAt(QDateTime::currentDateTimeUtc());
    day->setNeedsSync(true);
    held.append(day);
  }
  const QUuid projectID = m_project ? m_project->remoteID() : QUuid();
  const bool demo = m_demoMode;
  QPointer<ModelContext> context(&m_context);
  BackendClient *client = &m_client;
  DelayTimer::singleShot(kSaveDelayMs, &m_context, [held, projectID, demo, context, client] {
    if (!context) return;
    saveQuietly(*context);
    if (!demo) pushDays(held, projectID, context, client);
  });
}

ShootDay *DayScheduleChanges::addNewDay() {
  if (!m_project) return nullptr;
  std::unique_ptr<ShootDay> made = ShootDay::makeNextDay(days(m_project));
  ShootDay *day = m_context.insert(std::move(made));
  day->setProject(m_project);
  commitDays({day});
  return day;
}

void DayScheduleChanges::assignScene(const QString &key, ShootDay *target, const std::optional<QString> &beforeKey) {
  if (!m_project || !target) return;
  commitDays(ShootDay::assignScene(key, target, beforeKey, days(m_project), m_project->orderedShots()));
}

void DayScheduleChanges::assignSceneToNewDay(const QString &key) {
  ShootDay *day = addNewDay();
  if (day) assignScene(key, day, std::nullopt);
}

void DayScheduleChanges::moveScene(const QString &key, ShootDay *day, qint64 offset) {
  if (!day) return;
  day->moveScene(key, offset);
  commitDays({day});
}

void DayScheduleChanges::removeScene(const QString &key, ShootDay *day) {
  if (!m_project || !day) return;
  day->removeScene(key, m_project->orderedShots());
  commitDays({day});
}
