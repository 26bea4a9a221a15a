#pragma once

#include "model/DaySchedule.h"
#include "model/ShootDay.h"
#include "schedule/DayScheduleChanges.h"
#include "schedule/DaySceneRow.h"

#include <QHash>
#include <QPointer>
#include <QRectF>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class AutoScroller;
class ContextMenuController;
#include <QAbstractButton>
class ModelContext;
class Project;
class QVBoxLayout;
class ShootDay;
class Shot;
struct MenuEntry;

// The schedule by shoot day: one card per day (number, date, place, planned length against ten
// hours, the call-sheet link, its scenes), the pool of scenes no day holds, and "新建拍摄日".
// Scene rows are dragged between days, into the pool or onto the new-day button, and carry the
// scene menu. Every change of days goes through DayScheduleChanges. Pulls the days when shown.
class DayScheduleView final : public QWidget {
  Q_OBJECT
public:
  // A dropped row, moved from where it was let go into its new place once the cards are built again.
  struct RowLanding {
    std::optional<QUuid> day;
    QString key;
    QPointF topLeft;  // where the floating row stood, in the view
  };
  struct Inputs {
    Project *project = nullptr;
    ModelContext *context = nullptr;
    DaySchedule::SceneMinutes minutes;
    bool canEdit = false;
    bool demoMode = false;
    std::function<void()> onDenied;
    std::function<void(QUuid)> onOpenDay;
    BackendClient *client = nullptr;  // the shared client when none
    bool pullWhenShown = true;  // the page asks for a pull when it appears or switches to days
    // Where a dropped row lands: kept by the page across the schedule views it makes again.
    std::shared_ptr<std::optional<RowLanding>> landing;
  };
  enum class TargetKind { day, pool, newDay };
  struct DropTarget {
    TargetKind kind = TargetKind::day;
    QUuid day;
    qsizetype index = 0;
    bool operator==(const DropTarget &) const = default;
  };
  struct RowDrag {
    QString key;
    std::optional<QUuid> from;
    qint64 items = 0;
    qint64 total = 0;
    DaySceneRow::Data data;
    QRectF rowFrame;
    double grabY = 0;
    double y = 0;
  };

  explicit DayScheduleView(Inputs inputs, QWidget *parent = nullptr);
  ~DayScheduleView() override;

  void setMinutes(const DaySchedule::SceneMinutes &minutes);
  // Builds the cards again from the models (deferred while a row is dragged).
  void rebuild();
  DayScheduleChanges &changes() { return *m_changes; }
  AutoScroller &scroller() { return *m_scroller; }

  // Frame keys: "day|<ID>", "row|<ID or pool>|<scene>", "pool", "new" (this view's coordinates).
  static QString dayKey(const QUuid &day);
  static QString rowKey(const std::optional<QUuid> &day, const QString &sceneKey);
  static QString targetKey(const DropTarget &target, bool dayIsEmpty);
  QHash<QString, QRectF> frames() const;

  // The drag, driven by the rows (view coordinates); public for tests.
  void dragChanged(QPointF start, QPointF current, const std::optional<QUuid> &day, const QString &key);
  void dragEnded();
  void autoScrolled(double delta);
  std::optional<std::pair<QString, DropTarget>> hitTarget(double x, double y) const;
  std::optional<QRectF> insertLineRect(const DropTarget &target) const;
  void performDrop(const RowDrag &drag, const DropTarget &target);
  const std::optional<RowDrag> &drag() const { return m_drag; }
  const std::optional<QString> &dropTarget() const { return m_dropTarget; }
  const std::optional<QRectF> &insertLine() const { return m_insertLine; }

  // The scene menu of a row (no entries without the edit right).
  QList<MenuEntry> sceneMenuEntries(const QString &key, ShootDay *day, bool canMoveUp, bool canMoveDown);
  // Texts of the cards.
  static QString dayTitle(qsizetype number);
  static QString dayDateText(const QDateTime &date);
  static QString dayTotalText(qint64 minutes, bool estimated);
  // The row widget of a scene (tests).
  DaySceneRow *row(const std::optional<QUuid> &day, const QString &sceneKey) const;
  QAbstractButton *newDayButton() const { return m_newDay; }
  QWidget *cardOf(const QUuid &day) const;
  QWidget *pool() const { return m_pool; }
  // Runs the pull of the project's days (not in demo mode).
  void refreshDays();

protected:
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  friend class DayScheduleOverlay;
  void refreshDropTarget();
  void pressNewDay();
  void openMenu(const QString &key, ShootDay *day, bool up, bool down, QPoint global);
  void highlightTargets();
  QWidget *buildCard(ShootDay *day, qsizetype number, const QList<Shot *> &shots, const ShootDay::PlannedLength &length);
  QWidget *buildPool(const QList<ShootDay *> &days, const QList<Shot *> &shots);
  DaySceneRow *addRow(QWidget *parent, QVBoxLayout *layout, DaySceneRow::Data data, qsizetype index,
                      const std::optional<QUuid> &day);

  Inputs m_in;
  std::unique_ptr<DayScheduleChanges> m_changes;
  AutoScroller *m_scroller;
  ContextMenuController *m_menu;
  QVBoxLayout *m_column;
  QWidget *m_overlay;
  QPointer<QWidget> m_pool;
  QPointer<QAbstractButton> m_newDay;
  QHash<QString, QPointer<QWidget>> m_frameWidgets;
  QHash<QUuid, QPointer<QWidget>> m_cards;
  std::optional<RowDrag> m_drag;
  std::optional<QPointF> m_pressAt;
  std::optional<QString> m_dropTarget;
  std::optional<QRectF> m_insertLine;
  bool m_rebuildPending = false;
  bool m_pulledOnce = false;
  void land();
};
