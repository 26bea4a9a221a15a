#pragma once

#include "model/ShotStatus.h"

#include <QList>
#include <QString>
#include <functional>

class ModelContext;
class Project;
class RootView;
class Shot;
class Team;
class QWidget;

// The places in the main window that other folders fill: landing pages, the open project's
// workspace, sheets, overlays and a few operations. The root view owns the state that opens and
// closes each seat and hands its callbacks on; a seat's factory builds the view (it receives the
// root view to read that state and call its actions, and adapts them to the feature's own
// interface, so feature folders never include workspace headers). An empty seat shows nothing:
// its entry points (rows, buttons, menu rows) stay hidden or disabled, never pretend.
struct WorkspaceSeats {
  using Page = std::function<QWidget *(RootView &)>;
  using ProjectPage = std::function<QWidget *(RootView &, Project *)>;

  // Landing pages (no project open).
  Page home;
  Page library;
  Page inbox;
  // The open project's workspace (the shot area), keyed by the project: a new one per project.
  ProjectPage shotArea;
  // The progress pill of the toolbar and the project information card under the title.
  ProjectPage progressPill;
  ProjectPage projectInfoCard;

  // Sheets. Closing through their own controls must clear the root view's field (the factories
  // get the root view for that).
  Page newProject;                                              // onCreated: RootView::projectCreated
  std::function<QWidget *(RootView &, Project *, bool onVisibilityTab)> editProject;
  ProjectPage teamTransfer;
  std::function<QWidget *(RootView &, const QString &initialLink)> joinProject;
  Page createTeam;
  std::function<QWidget *(RootView &, Team *)> teamMembers;
  std::function<QWidget *(RootView &, Team *)> teamSettings;
  std::function<QWidget *(RootView &, Project *, bool print)> share;
  std::function<QWidget *(RootView &, Shot *, Project *)> comments;
  Page shortcuts;
  ProjectPage activity;  // the feed inside the activity sheet's frame

  // Overlays.
  Page notificationsPanel;
  Page commandPalette;
  Page settings;

  // Operations of other folders.
  // Sets one status on the shots as one undoable, pushed change; answers how many changed.
  std::function<int(const QList<Shot *> &, ShotStatus, Project *, const QString &undoName, ModelContext &)>
      setStatusForShots;
  // Switches a project between private and team visibility and pushes it; runs one of the two
  // callbacks when the push ends.
  std::function<void(Project *, bool makePrivate, ModelContext &, std::function<void()> succeeded,
                     std::function<void()> failed)>
      applyProjectVisibility;
  // The update check of the account menu: whether it can run now, and running it.
  std::function<bool()> canCheckForUpdates;
  std::function<void()> checkForUpdates;
};
