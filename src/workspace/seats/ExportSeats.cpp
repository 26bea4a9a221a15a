#include "workspace/StandardSeats.h"

// Seats of share and export.
void addExportSeats(WorkspaceSeats &seats) {
  (void)seats;
}
