#pragma once

#include "workspace/WorkspaceSeats.h"
#include "workspace/WorkspaceServices.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class AccountMenu;
class MotionValue;
class AlertRequest;
class CommandPaletteLayer;
class NotificationsLayer;
class ProjectActions;
class RootActions;
class RootNotifications;
class RootState;
class SettingsLayer;
class SheetPresenter;
class SheetRequest;
class Sidebar;
class SidebarToggle;
class Toast;
class ToastBanner;
class WorkspaceRefresh;
class WorkspaceToolbar;

// The main window's content while a user is signed in, created anew for every user: the sidebar
// beside the detail area (the open project's workspace under its title row, or the landing page),
// the sidebar toggle, the overlays (account menu, notifications, command palette, toast, settings
// card) and the window's sheet stack above everything. It owns the root state and the actions,
// the refresh and the realtime hookup, and answers the app-wide notifications while it exists.
// Pages, sheets and overlays of other folders come from the seats; an empty seat shows nothing
// and its entry points stay hidden or disabled.
class RootView final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kMinimumWidth = 920;
  static constexpr int kMinimumHeight = 600;

  RootView(WorkspaceServices services, WorkspaceSeats seats, QWidget *parent = nullptr);
  ~RootView() override;

  RootState &state() const { return *m_state; }
  Toast &toast() const { return *m_toast; }
  ProjectActions &projects() const { return *m_projects; }
  RootActions &actions() const { return *m_actions; }
  WorkspaceRefresh &refresh() const { return *m_refresh; }
  const WorkspaceSeats &seats() const { return m_seats; }
  const WorkspaceServices &services() const { return m_services; }
  SheetPresenter *sheetPresenter() const { return m_presenter; }

  Sidebar *sidebar() const { return m_sidebar; }
  WorkspaceToolbar *toolbar() const { return m_toolbar; }
  SidebarToggle *sidebarToggle() const { return m_toggle; }
  ToastBanner *toastBanner() const { return m_banner; }
  AccountMenu *accountMenu() const;
  // The page or workspace the detail area shows now (none for an empty seat).
  QWidget *detailContent() const { return m_detailContent; }

  // Whether showing the view starts the refresh and the realtime hookup (on by default; views
  // shown without a backend turn it off before they are shown).
  void setSyncOnShow(bool on) { m_syncOnShow = on; }

  // The open project's name, else "Velmora分镜" (in the application language).
  QString windowTitleText() const;

protected:
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void buildSheets();
  void syncDetail();
  void syncOverlays();
  void syncAlerts();
  void dropEmptySeats();
  void relayout();
  void updateWindowTitle();

  WorkspaceServices m_services;
  WorkspaceSeats m_seats;
  RootState *m_state;
  Toast *m_toast;
  ProjectActions *m_projects;
  RootActions *m_actions;
  WorkspaceRefresh *m_refresh;
  RootNotifications *m_notifications;
  SheetPresenter *m_presenter;

  Sidebar *m_sidebar;
  QWidget *m_detail;
  WorkspaceToolbar *m_toolbar;
  QPointer<QWidget> m_detailContent;
  QString m_detailKey;
  SidebarToggle *m_toggle;
  QPointer<AccountMenu> m_accountMenu;
  QPointer<NotificationsLayer> m_notificationsLayer;
  CommandPaletteLayer *m_paletteLayer = nullptr;
  ToastBanner *m_banner;
  QPointer<SettingsLayer> m_settingsLayer;
  qreal m_sidebarShown = 1;  // 0 hidden .. 1 shown (animated)
  MotionValue *m_sidebarSlide;

  QList<SheetRequest *> m_sheets;
  AlertRequest *m_deleteAlert;
  AlertRequest *m_leaveAlert;
  AlertRequest *m_teamRemovalAlert;
  AlertRequest *m_resetAlert;
  AlertRequest *m_completeAlert;
  bool m_started = false;
  bool m_keysToFirstPage = false;  // signed in before the first page came: it takes the keys
  bool m_syncOnShow = true;
};
