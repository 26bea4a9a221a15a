#pragma once

#include "model/DaySchedule.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/PermissionLevel.h"
#include "shootday/CallSheetPickPerson.h"
#include "shootday/PlaceApply.h"
#include "shootday/PlaceServices.h"
#include "shootday/WeatherClient.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class BackendClient;
class LocationProvider;
class Preferences;
class ShootDay;
class ShootDayMember;

// What the call sheet reaches outside the store. Tests hand in their own.
struct CallSheetServices {
  std::shared_ptr<WeatherClient> weather;
  std::shared_ptr<PlaceSearchProvider> search;
  std::shared_ptr<ReverseGeocoder> reverse;
  // A position source for each location picker; none: the picker cannot locate the machine.
  std::function<std::unique_ptr<LocationProvider>()> location;
  std::shared_ptr<PlaceApply::ZoneResolver> zones;  // process-wide cache of place zones
  QString tileTemplate;
  BackendClient *client = nullptr;
  Preferences *preferences = nullptr;
  std::function<QString()> languageCode;  // the application language ("zh-Hans", ...)

  // The configured services of this installation (PlanningConfig), the shared backend client and
  // preferences, the application language.
  static CallSheetServices standard();
};

// The call sheet's state and rules apart from its widgets: which day is shown, who may edit,
// change marking with the 2-second push, days added and deleted, crew entries, the day flow's
// regeneration and the weather refresh. Main thread only.
class CallSheetController final : public QObject {
  Q_OBJECT
public:
  static constexpr int kAutoPushDelayMs = 2000;

  CallSheetController(Project *project, ModelContext *context, bool demoMode, CallSheetServices services,
                      QObject *parent = nullptr);
  ~CallSheetController() override;

  Project *project() const { return m_project; }
  ModelContext *context() const { return m_context; }
  bool demoMode() const { return m_demo; }
  const CallSheetServices &services() const { return m_services; }

  QList<ShootDay *> sortedDays() const;
  // The day of activeDayID, else the first day, else none.
  ShootDay *activeDay() const;
  std::optional<QUuid> activeDayID() const { return m_activeDayID; }
  // 1-based position in sortedDays (1 when not found).
  qint64 dayNumber(const ShootDay *day) const;
  // Chooses the shown day and pushes changed days at once.
  void selectDay(const QUuid &id);
  // The workspace's request to show a day, consumed on the next appearance.
  void setOpenDayID(const std::optional<QUuid> &id) { m_openDayID = id; }

  PermissionLevel level() const;
  bool canEdit() const;
  // updatedAt now, needsSync, saves the store, restarts the 2-second push.
  void markShootDayChanged(ShootDay *day);
  void pushDirtyDays();
  bool autoPushPending() const { return m_autoPush.isActive(); }

  // The page comes on screen: open day, push changed days, pull, default the shown day.
  QCoro::Task<> appear();
  void disappear();

  // Days. Without edit rights these only raise noPermission.
  ShootDay *addShootDay();
  void deleteDay(ShootDay *day);
  void regenerateDayFlow(ShootDay *day);
  // The shooting schedule's planned minutes of the project's scenes.
  DaySchedule::SceneMinutes sceneMinutes() const;

  // Crew.
  // True when the picker should open (the project has members); else a blank entry was added.
  bool addCrewMember(ShootDay *day);
  ShootDayMember *addBlankCrewMember(ShootDay *day);
  ShootDayMember *addPickedCrewMember(const CallSheetPickPerson &person, ShootDay *day);
  void deleteCrewMember(ShootDayMember *member);
  QList<CallSheetPickPerson> candidates() const;
  // Lower-cased user id → avatar path of the candidates (a later candidate wins), as last loaded:
  // when the page appears and when the crew picker opens.
  void loadCrewAvatarPaths();
  const QHash<QString, QString> &crewAvatarPaths() const { return m_crewAvatarPaths; }

  // Weather: one fetch at a time; a manual failure is reported through weatherFailed.
  bool weatherLoading() const { return m_weatherLoading; }
  void refreshWeather(ShootDay *day, bool automatic);
  // Fills the shown day's empty time zone (saved when written).
  void resolveTimeZone(ShootDay *day);

  void save();

signals:
  void changed();
  void noPermission();
  void weatherFailed(const QString &message);
  void pushesFinished();
  // A lookup filled the shown day's place time zone.
  void timeZoneResolved();

private:
  QCoro::Task<> pushDays(QList<QPointer<ShootDay>> days, QUuid projectID);
  QCoro::Task<> fetchWeather(QPointer<ShootDay> day, bool automatic, QDateTime date, QString language,
                             double latitude, double longitude);
  QCoro::Task<> deleteRemote(QUuid id);

  QPointer<Project> m_project;
  QPointer<ModelContext> m_context;
  bool m_demo = false;
  CallSheetServices m_services;
  std::optional<QUuid> m_activeDayID;
  std::optional<QUuid> m_openDayID;
  QTimer m_autoPush;
  bool m_weatherLoading = false;
  QHash<QString, QString> m_crewAvatarPaths;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
