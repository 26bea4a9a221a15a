#pragma once

#include <QWidget>

class AccountButton;
class KitLabel;
class ProjectActions;
class RootActions;
class RootState;
class SidebarEntryRow;
class SidebarProjectRow;
class SidebarSearchRow;
struct WorkspaceSeats;

// The left column of the main window: the search row (with Ctrl+K) when the palette exists, the
// home, library (with the workspace's project count) and inbox rows, the notifications row with
// its unread badge, the open project's section, and the account button at the foot. Every row is
// drawn from RootState; clicks go to RootActions.
class Sidebar final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kWidth = 264;
  // Room above the rows for the sidebar toggle.
  static constexpr int kTopInset = 44;

  Sidebar(RootState &state, RootActions &actions, ProjectActions &projects, const WorkspaceSeats &seats,
          QWidget *parent = nullptr);

  SidebarSearchRow *searchRow() const { return m_search; }
  SidebarEntryRow *homeRow() const { return m_home; }
  SidebarEntryRow *libraryRow() const { return m_library; }
  SidebarEntryRow *inboxRow() const { return m_inbox; }
  SidebarEntryRow *notificationsRow() const { return m_notifications; }
  QWidget *currentProjectSection() const { return m_projectSection; }
  SidebarProjectRow *projectRow() const { return m_projectRow; }
  AccountButton *accountButton() const { return m_account; }

  // Re-reads everything shown from the state.
  void sync();

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  RootState &m_state;
  RootActions &m_actions;
  ProjectActions &m_projects;
  const WorkspaceSeats &m_seats;
  SidebarSearchRow *m_search;
  SidebarEntryRow *m_home;
  SidebarEntryRow *m_library;
  SidebarEntryRow *m_inbox;
  SidebarEntryRow *m_notifications;
  QWidget *m_projectSection;
  KitLabel *m_projectLabel;
  SidebarProjectRow *m_projectRow;
  AccountButton *m_account;
};
