#include "workspace/StandardSeats.h"

// Seats of settings, command palette, shortcuts, updates and embedded pages.
void addSettingsSeats(WorkspaceSeats &seats) {
  (void)seats;
}
