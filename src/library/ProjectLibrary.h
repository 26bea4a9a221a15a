#pragma once

#include "library/ProjectMenu.h"
#include "library/WorkspaceMenu.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <optional>

class WorkspaceMenu;
class KitLabel;
class Project;
class ProjectCard;
class QAbstractButton;
class Team;

// The project library page: the active workspace's header (switcher, team settings, join, new
// project) and summary line, then a grid of project cards closed by the new-project card, or the
// empty state. It owns no data: the root view hands it the projects, teams and one callback per
// action, and calls setInputs() again after any change.
class ProjectLibrary final : public QScrollArea {
  Q_OBJECT
public:
  struct Inputs {
    QList<Project *> projects;  // the active workspace's, newest first
    QList<Team *> teams;        // oldest first
    Team *activeTeam = nullptr;
    QString activeTeamID;       // "" for the personal space
    bool isLoading = false;
    std::optional<QString> userID;
    std::function<ProjectRights(Project *)> rights;
    ProjectCallbacks callbacks;
    std::function<void()> onNew, onCreateTeam, onManageMembers, onJoinProject, onTeamSettings;
    std::function<void(const QString &)> onSwitchWorkspace;
    std::function<int(const QString &)> projectCount;
    QString accountName;
    QImage accountAvatar;
  };

  explicit ProjectLibrary(Inputs inputs, QWidget *parent = nullptr);
  void setInputs(Inputs inputs);
  const Inputs &inputs() const { return m_inputs; }

  // The entries of `projects` still in the store.
  static QList<Project *> liveProjects(const QList<Project *> &projects);
  // The rows of the workspace menu: the personal space, then every team.
  QList<WorkspaceMenuRow> workspaceMenuRows() const;
  void setWorkspaceMenuOpen(bool open);
  bool isWorkspaceMenuOpen() const { return m_menu != nullptr; }
  WorkspaceMenu *workspaceMenu() const { return m_menu; }

  // For tests and the journey.
  QList<ProjectCard *> cards() const;
  QAbstractButton *newProjectButton() const { return m_newButton; }
  QAbstractButton *newProjectCard() const { return m_newCard; }
  QAbstractButton *switcherButton() const { return m_switcher; }
  QAbstractButton *teamSettingsButton() const { return m_teamSettings; }
  QAbstractButton *manageMembersButton() const { return m_manageMembers; }
  QString workspaceTitle() const;
  QString summaryText() const;
  bool showsEmptyState() const;
  QString emptyTitle() const;

protected:
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void rebuild();

  Inputs m_inputs;
  QWidget *m_content;
  QAbstractButton *m_switcher;
  QAbstractButton *m_teamSettings;
  QAbstractButton *m_joinButton;
  QAbstractButton *m_newButton;
  KitLabel *m_summary;
  QWidget *m_members;
  QAbstractButton *m_manageMembers;
  QWidget *m_grid;
  QWidget *m_empty;
  KitLabel *m_emptyTitle;
  KitLabel *m_emptyHint;
  QAbstractButton *m_newCard = nullptr;
  QList<QPointer<ProjectCard>> m_cards;
  QPointer<WorkspaceMenu> m_menu;
};
