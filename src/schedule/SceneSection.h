#pragma once

#include "model/ShootingScheduleGroup.h"
#include "schedule/ScheduleStyle.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class GhostButton;
class QMimeData;
class QVBoxLayout;
class Shot;

// The card of one scene: a header (drag handle in reorder mode, title, times of day, the minutes
// chip, count and duration, progress, chevron) that collapses the card on a click, and the scene's
// shot rows. In reorder mode the card is dragged as plain text (its key) and takes dropped text.
class SceneSection final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    ShootingScheduleGroup group;
    QList<Shot *> shots;
    double aspect = 16.0 / 9.0;
    bool sortMode = false;
    bool expanded = true;
    std::optional<qint64> minutes;
    bool estimateOpen = false;
    ScheduleStyle::ThumbnailProvider thumbnails;
  };
  struct Callbacks {
    std::function<void(const QString &key)> toggleCollapsed;
    std::function<void(const QString &key)> openEstimate;
    std::function<void(Shot *)> openShot;
    // The drop-target protocol of the page: entered / left this card, text dropped on it.
    std::function<void(const QString &key)> dragEntered;
    std::function<void(const QString &key)> dragLeft;
    std::function<void(const QString &dropped, const QString &key)> dropped;
  };

  SceneSection(Inputs inputs, Callbacks callbacks, QWidget *parent = nullptr);

  const QString &key() const { return m_in.group.id; }
  GhostButton *minutesChip() const { return m_chip; }
  void setMinutes(std::optional<qint64> minutes);
  void setEstimateOpen(bool open);
  void setDropHighlight(bool on);
  bool dropHighlight() const { return m_highlight; }
  QRect headerRect() const;
  QString countText() const;
  QString progressText() const;
  // The drop protocol, also used by tests with synthetic data.
  bool acceptsDrop(const QMimeData *data) const;
  void enterDrag(const QMimeData *data);
  void leaveDrag();
  bool drop(const QMimeData *data);
  // What a drag of this card carries.
  QMimeData *dragData() const;

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragLeaveEvent(QDragLeaveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void updateChip();
  void layoutHeader();
  Inputs m_in;
  Callbacks m_cb;
  GhostButton *m_chip = nullptr;
  bool m_highlight = false;
  std::optional<QPoint> m_pressAt;
  bool m_dragging = false;
};
