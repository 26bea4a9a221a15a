#pragma once

#include "backend/BackendClient.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class ModelContext;
class Project;
class ShootDay;

// The one way the day schedule writes shoot days: changed days are marked at once, the store is
// saved 0.25 s later and the days are pushed one after the other (not in demo mode). Failures are
// silent; an unsent day stays marked for the next push.
class DayScheduleChanges {
public:
  DayScheduleChanges(Project *project, ModelContext &context, bool demoMode, BackendClient &client = backendClient());

  // The project's days by dayOrder (stable).
  static QList<ShootDay *> days(const Project *project);

  void commitDays(const QList<ShootDay *> &days);
  // A new day after the last one, in the project and the store, committed.
  ShootDay *addNewDay();
  // Whole scene onto a day (before `beforeKey` when it stands there), off the other days.
  void assignScene(const QString &key, ShootDay *target, const std::optional<QString> &beforeKey);
  void assignSceneToNewDay(const QString &key);
  void moveScene(const QString &key, ShootDay *day, qint64 offset);
  void removeScene(const QString &key, ShootDay *day);

  // Runs at every commit (the view clears its drop target).
  std::function<void()> onCommit;
  static constexpr int kSaveDelayMs = 250;

private:
  QPointer<Project> m_project;
  ModelContext &m_context;
  bool m_demoMode;
  BackendClient &m_client;
};
