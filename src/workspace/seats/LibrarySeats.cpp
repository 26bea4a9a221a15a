#include "workspace/StandardSeats.h"

// Seats of project library and home page.
void addLibrarySeats(WorkspaceSeats &seats) {
  (void)seats;
}
