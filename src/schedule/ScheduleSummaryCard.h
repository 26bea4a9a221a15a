#pragma once

#include "model/DaySchedule.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class GhostButton;
class MotionValue;
class RollingNumber;
class Project;

// The schedule's summary: scenes, shots, running time and (with saved estimates) the planned
// shooting time in days; the progress line, status bar and legend; and "完成项目" (posts
// "qvCompleteProject" with the project) or the "已完成" badge.
class ScheduleSummaryCard final : public QWidget {
  Q_OBJECT
public:
  ScheduleSummaryCard(Project *project, bool canStatus, QWidget *parent = nullptr);
  // The page's minutes and the keys of its current scene groups (estimates of other keys are ignored).
  void setPlan(const DaySchedule::SceneMinutes &minutes, const QStringList &groupKeys);

  struct Stat {
    QString value;
    QString label;
  };
  QList<Stat> stats() const;
  QString progressText() const;
  QString percentText() const;
  bool showsCompleteButton() const;
  bool showsDoneBadge() const;
  GhostButton *completeButton() const { return m_complete; }
  // Sum of the minutes of current scenes.
  qint64 estimateTotal() const;

  QSize sizeHint() const override;
  // Moves the bar and rolls the texts from what `before` shows, when the done count changed.
  void followFrom(const ScheduleSummaryCard *before);

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void refresh();
  QPointer<Project> m_project;
  bool m_canStatus;
  DaySchedule::SceneMinutes m_minutes;
  QStringList m_keys;
  GhostButton *m_complete;
  // The bar's part widths by status as drawn when the last change began, and its progress to now.
  QHash<int, double> m_fromWidths;
  MotionValue *m_bar;
  RollingNumber *m_progressRoll;
  RollingNumber *m_percentRoll;
  bool m_badgeWhenMade = false;  // the done badge as this card first showed it
  QPixmap m_leavingButton;       // "完成项目" as the card before this one showed it, while it goes
  QHash<int, double> shownWidths() const;
};
