/*
 * Fills one WorkspaceSeats by passing it to each feature area's function in turn.
 */
#include "workspace/StandardSeats.h"

WorkspaceSeats standardWorkspaceSeats() {
  WorkspaceSeats seats;
  addLibrarySeats(seats);
  addShotAreaSeats(seats);
  addTeamSeats(seats);
  addCollabSeats(seats);
  addExportSeats(seats);
  addSettingsSeats(seats);
  return seats;
}
