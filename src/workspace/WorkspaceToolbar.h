#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

class AlertRequest;
class GhostButton;
class PopoverAttachment;
class Project;
class ProjectActions;
class RootActions;
class RootState;
class RootView;
class SyncStatusView;
struct WorkspaceServices;
struct WorkspaceSeats;

// The project title button: name, "·" and client when there is one, the frame-ratio badge and a
// chevron; drawn active while the information card is open.
class ProjectTitleButton final : public QAbstractButton {
  Q_OBJECT
public:
  explicit ProjectTitleButton(QWidget *parent = nullptr);
  void setProject(const QString &name, const QString &client, const QString &badge);
  void setActive(bool active);
  QString badge() const { return m_badge; }
  QString client() const { return m_client; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString m_client;
  QString m_badge;
  bool m_active = false;
};

// The row of the open project at the top of the detail area: back, title (with the information
// card), progress pill, privacy lock, then the sync indicator, delete (owners), print, share,
// permissions and activity. Empty while no live project is open. Controls whose destination is
// not built yet (a seat left empty) are left out.
class WorkspaceToolbar final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kHeight = 44;

  WorkspaceToolbar(RootView &root, QWidget *parent = nullptr);

  GhostButton *backButton() const { return m_back; }
  ProjectTitleButton *titleButton() const { return m_title; }
  GhostButton *lockButton() const { return m_lock; }
  GhostButton *deleteButton() const { return m_delete; }
  GhostButton *printButton() const { return m_print; }
  GhostButton *shareButton() const { return m_share; }
  GhostButton *permissionsButton() const { return m_permissions; }
  GhostButton *activityButton() const { return m_activity; }
  SyncStatusView *syncStatus() const;
  QWidget *progressPill() const { return m_pill; }
  // The controls shown now, by accessible name, in their order.
  QStringList visibleControls() const;

  void sync();

protected:
  void changeEvent(QEvent *event) override;

private:
  GhostButton *iconButton(const char *symbol, qreal pt, const char *tipKey);
  void retranslate();

  RootView &m_root;
  QPointer<Project> m_project;  // the project the per-project pieces were built for
  QWidget *m_leadingSpace;
  GhostButton *m_back;
  ProjectTitleButton *m_title;
  QWidget *m_pillSlot;
  QPointer<QWidget> m_pill;
  GhostButton *m_lock;
  QWidget *m_syncSlot;
  QPointer<SyncStatusView> m_sync;
  GhostButton *m_delete;
  GhostButton *m_print;
  GhostButton *m_share;
  GhostButton *m_permissions;
  GhostButton *m_activity;
  PopoverAttachment *m_infoPopover;
  AlertRequest *m_deleteAlert;
  QList<QPair<GhostButton *, const char *>> m_tips;
};
