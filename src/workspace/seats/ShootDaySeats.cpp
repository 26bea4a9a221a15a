#include "workspace/StandardSeats.h"

// Seats of shoot-day and schedule sheets outside the shot area.
void addShootDaySeats(WorkspaceSeats &seats) {
  (void)seats;
}
