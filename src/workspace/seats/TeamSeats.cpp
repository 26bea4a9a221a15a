#include "workspace/StandardSeats.h"

// Seats of members, teams and invitations.
void addTeamSeats(WorkspaceSeats &seats) {
  (void)seats;
}
