#pragma once

#include "shots/ShotProgressSummary.h"

#include <QPointer>
#include <QWidget>

class Project;

// The shooting progress of a project: a ring that fills as shots are marked shot (a green disc
// with a check once all are), then "done / total"; its hover tip breaks the counts down by status.
class ShotProgressPill final : public QWidget {
  Q_OBJECT
public:
  explicit ShotProgressPill(QWidget *parent = nullptr);

  void setSummary(const ShotProgressSummary &summary);
  const ShotProgressSummary &summary() const { return m_summary; }
  // Follows the live shots of a project (re-reads on every change of the store).
  void follow(Project *project);

  QSize sizeHint() const override;
  // The tip's content for the current summary.
  QWidget *makeTip() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void recount();
  ShotProgressSummary m_summary;
  QPointer<Project> m_project;
};
