#pragma once

#include "backend/SyncStatusState.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTimer>
#include <QPixmap>

class ModelContext;
class MotionValue;
class PopoverAttachment;
class Project;
class SyncConnectivity;
class BackendClient;
class SyncStatus;
class SyncStatusController;

// The toolbar's sync indicator for one project: an icon (a turning arrow while syncing) with the
// state's short label, its help text as tooltip and accessible name; a click opens the detail
// popover with the explanation, the time of the last sync and "立即同步".
class SyncStatusView final : public QAbstractButton {
  Q_OBJECT
public:
  // `client`: whose signed-in user's unsent gear kits count (the shared client when not given).
  SyncStatusView(Project *project, ModelContext &context, SyncStatus &status, SyncConnectivity &connectivity,
                 QWidget *parent = nullptr);
  SyncStatusView(Project *project, ModelContext &context, SyncStatus &status, SyncConnectivity &connectivity,
                 const BackendClient &client, QWidget *parent = nullptr);
  ~SyncStatusView() override;

  SyncStatusController &controller() const { return *m_controller; }
  SyncStatusState state() const;
  // The detail popover's content while it is open.
  QWidget *detail() const;

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void refresh();
  // The size of the state shown, once any change has settled.
  QSize restingSize() const;
  QWidget *buildDetail();
  QColor tint(const SyncStatusState &state) const;

  QPointer<Project> m_project;
  SyncStatus &m_status;
  SyncStatusController *m_controller;
  PopoverAttachment *m_popover;
  MotionValue *m_spin = nullptr;
  qreal m_angle = 0;
  // The face before the last change of state, fading out.
  MotionValue *m_change = nullptr;
  QPixmap m_previous;
  int m_previousWidth = 0;  // where the width moves from
  int m_restWidth = 0;      // of the state shown, once settled
  SyncStatusState m_shownState;  // as refresh() last applied it: the face drawn and measured
  bool m_shown = false;
};
