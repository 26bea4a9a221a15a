#include "workspace/StandardSeats.h"

// Seats of comments, client review, activity and notifications.
void addCollabSeats(WorkspaceSeats &seats) {
  (void)seats;
}
