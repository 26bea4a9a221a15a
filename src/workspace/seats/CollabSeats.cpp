#include "workspace/StandardSeats.h"

#include "auth/AuthService.h"
#include "collab/ActivityView.h"
#include "collab/CommentsSheet.h"
#include "collab/NotificationsPanel.h"
#include "images/ReferenceImageView.h"
#include "model/Shot.h"
#include "workspace/RootActions.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/WorkspaceServices.h"

#include <QPointer>

// Seats of comments, client review, activity and notifications.
void addCollabSeats(WorkspaceSeats &seats) {
  seats.comments = [](RootView &root, Shot *shot, Project *project) -> QWidget * {
    auto *sheet = new CommentsSheet(shot, project, root.services().auth.userID(), root.services().client());
    if (shot) {
      auto *thumbnail = new ReferenceImageView;
      thumbnail->setSource(shot->remoteID(), shot->primaryRefImagePath(), 64);
      sheet->setThumbnail(thumbnail);
    }
    QPointer<RootView> view(&root);
    sheet->onClose = [view] {
      if (view) view->state().setCommentShot(nullptr);
    };
    return sheet;
  };

  seats.activity = [](RootView &root, Project *project) -> QWidget * {
    return new ActivityView(project, false, true, root.services().auth.userID(), root.services().context,
                            root.services().client());
  };

  seats.notificationsPanel = [](RootView &root) -> QWidget * {
    auto *panel = new NotificationsPanel;
    RootState &state = root.state();
    const auto refill = [panel, &state] { panel->setData(state.notifications(), state.notifProfiles(), state.panelLastSeen()); };
    refill();
    QObject::connect(&state, &RootState::changed, panel, [refill](RootState::Field field) {
      if (field == RootState::Field::notifications || field == RootState::Field::panelLastSeen) refill();
    });
    QPointer<RootView> view(&root);
    panel->onTap = [view](const NotificationSync::NotificationRow &row) {
      if (view) view->actions().openNotification(row);
    };
    panel->onMarkAllRead = [view] {
      if (view) view->actions().markAllNotificationsRead();
    };
    return panel;
  };
}
