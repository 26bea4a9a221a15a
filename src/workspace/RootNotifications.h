#pragma once

#include <QObject>
#include <QVariant>

class Project;
class ProjectActions;
class RootState;
class Toast;
class WorkspaceRefresh;

// The app-wide notifications the root view answers while it exists (menu commands, the palette,
// the sync indicator, embedded pages, the project pull):
//   "qvNewProject"  the new-project sheet          "qvRefresh"   a full refresh (deep for the
//   "qvLibrary"     close the open project                        object "user") and the notifications
//   "qvResetProgress", "qvCompleteProject"  the posted project, else the open one
//   "qvPrintBoard"  the share sheet to print        "qvSelectView"  the mode at an integer 0–5
//   "qvShortcuts"   the shortcuts sheet             "qvToast"     "message" (text), "isError" (flag)
//   "qvLocalProjectsWillDelete"  drop references to the announced projects (a set of ids).
class RootNotifications final : public QObject {
  Q_OBJECT
public:
  RootNotifications(RootState &state, ProjectActions &projects, WorkspaceRefresh &refresh, Toast &toast,
                    QObject *parent = nullptr);

  // The project a notification's object carries, if any.
  static Project *projectFrom(const QVariant &object);

private:
  void handle(const QString &name, const QVariant &object, const QVariantMap &userInfo);

  RootState &m_state;
  ProjectActions &m_projects;
  WorkspaceRefresh &m_refresh;
  Toast &m_toast;
};
