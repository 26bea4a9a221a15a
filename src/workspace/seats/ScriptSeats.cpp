#include "workspace/StandardSeats.h"

// Seats of script pages and sheets outside the shot area.
void addScriptSeats(WorkspaceSeats &seats) {
  (void)seats;
}
