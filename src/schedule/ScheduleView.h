#pragma once

#include "model/DaySchedule.h"
#include "model/ScheduleGrouping.h"
#include "schedule/DayScheduleView.h"
#include "schedule/ScheduleStyle.h"

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <optional>

class BackendClient;
#include "ui/GhostButton.h"
class KitLabel;
class ModelContext;
class PopoverAttachment;
class Preferences;
class Project;
class QScrollArea;
class QVBoxLayout;
class SceneMinutesEditor;
class SceneSection;
class ScheduleSummaryCard;
#include "ui/SettingsSegmented.h"
class Shot;

// The shooting schedule of a project: the summary card, the shots to reshoot, the list header
// (scenes or shoot days, reorder mode), then the scene sections in the scene order or the day
// schedule. It shows the cached scene plan at once and takes the shared plan when the pull
// brings one. The shot area builds it in its schedule mode.
class ScheduleView final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    Project *project = nullptr;
    ModelContext *context = nullptr;
    // Keys of collapsed scenes; the shot area keeps the set across mode switches.
    std::shared_ptr<QSet<QString>> collapsed;
    std::optional<QUuid> scrollToShotID;
    bool canStatus = false;
    bool canEdit = false;
    bool demoMode = false;
    std::function<void()> onDenied;
    std::function<void(Shot *)> onOpenShot;
    std::function<void()> onDidRestoreScroll;
    std::function<void(QUuid)> onOpenDay;
    ScheduleStyle::ThumbnailProvider thumbnails;
    Preferences *prefs = nullptr;   // the standard preferences when none
    BackendClient *client = nullptr;  // the shared client when none
  };

  static constexpr const char *kByDayKey = "qv.schedule.byDay";

  explicit ScheduleView(Inputs inputs, QWidget *parent = nullptr);
  ~ScheduleView() override;

  // The shot the page brings into view (the shot area's pending restore).
  void setScrollToShotID(const std::optional<QUuid> &shotID);

  using Groups = QList<ScheduleGrouping::SceneGroup<Shot>>;
  Groups sceneGroups() const;

  bool byDay() const;
  void setByDay(bool byDay);
  bool sortMode() const { return m_sortMode; }
  void toggleSortMode();
  void toggleCollapsed(const QString &key);
  void moveScene(const QString &dragged, const QString &target);
  const QStringList &sceneOrder() const { return m_sceneOrder; }
  const DaySchedule::SceneMinutes &minutes() const { return m_minutes; }
  const std::optional<QString> &dropTarget() const { return m_dropTarget; }
  const std::optional<QString> &estimateFor() const { return m_estimateFor; }
  void openEstimate(const QString &key);
  void setMinutes(std::optional<qint64> minutes, const QString &key);
  void clearMinutes(const QString &key);
  void closeEstimate();

  // Parts (tests, pictures).
  ScheduleSummaryCard *summaryCard() const { return m_summary; }
  QList<SceneSection *> sections() const;
  SceneSection *section(const QString &key) const;
  DayScheduleView *daySchedule() const { return m_days; }
  GhostButton *sortButton() const { return m_sortButton; }
  SettingsSegmented *viewSwitch() const { return m_switch; }
  QString listTitle() const;
  QWidget *reshootCard() const { return m_reshoot; }
  QWidget *emptyState() const { return m_empty; }
  SceneMinutesEditor *minutesEditor() const;
  QScrollArea *scrollArea() const { return m_scroll; }
  // Reads the caches and starts the pull (what showing the page does).
  void loadPlan();
  // Builds the content again now.
  void rebuild();

protected:
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void scheduleRebuild();
  void restoreScroll();
  void updatePopover();
  void updateMinutesViews();
  QWidget *buildReshoot(const QList<Shot *> &shots);
  QWidget *buildHeader(qsizetype sceneCount);
  QWidget *buildEmpty();

  Inputs m_in;
  QScrollArea *m_scroll;
  QWidget *m_content = nullptr;
  QVBoxLayout *m_column = nullptr;
  QPointer<ScheduleSummaryCard> m_summary;
  QPointer<QWidget> m_reshoot;
  QPointer<QWidget> m_empty;
  QPointer<GhostButton> m_sortButton;
  QPointer<SettingsSegmented> m_switch;
  QPointer<KitLabel> m_title;
  QPointer<DayScheduleView> m_days;
  std::unique_ptr<PopoverAttachment> m_popover;
  bool m_sortMode = false;
  QStringList m_sceneOrder;
  std::optional<QString> m_dropTarget;
  DaySchedule::SceneMinutes m_minutes;
  std::optional<QString> m_estimateFor;
  bool m_rebuildQueued = false;
  quint64 m_pullGeneration = 0;
  bool m_dayPullDue = true;  // the day schedule pulls the days when it next appears
  // A dropped row's landing, handed from one day schedule to the one made after the drop.
  std::shared_ptr<std::optional<DayScheduleView::RowLanding>> m_landing =
      std::make_shared<std::optional<DayScheduleView::RowLanding>>();
};
