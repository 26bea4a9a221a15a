#pragma once

#include "ui/MenuEntry.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "model/Project.h"

// The rights a project's menu offers.
struct ProjectRights {
  bool canEdit = false;
  bool canStatus = false;
  bool canManageAccess = false;
  bool canManageVisibility = false;
  bool canRemoveFromTeam = false;
  bool operator==(const ProjectRights &) const = default;
};

// The project actions of cards and menus, each taking the project.
struct ProjectCallbacks {
  using Action = std::function<void(Project *)>;
  Action onOpen, onEdit, onMoveToTeam, onDelete, onLeave, onToggleVisibility, onRemoveFromTeam, onCopyLink,
      onShare, onPermission;
};

// The right-click menu of one project: entries offered by the rights, ownership, team and shots,
// in display order. Completing and resetting the progress post "qvCompleteProject" and
// "qvResetProgress" with the project; deleting and leaving only ask the callbacks (the root view
// confirms). Built afresh at every opening.
struct ProjectMenu {
  QPointer<Project> project;
  std::optional<QString> userID;
  ProjectRights rights;
  ProjectCallbacks callbacks;

  QList<MenuEntry> entries() const;
};
