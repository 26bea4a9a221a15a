#include "workspace/StandardSeats.h"

// Seats of the open project's shot area, its mode pages (table, board, script, call sheet, schedule), the progress pill and the shot operations.
void addShotAreaSeats(WorkspaceSeats &seats) {
  (void)seats;
}
