#pragma once

#include "workspace/WorkspaceSeats.h"

// The seats of the application: each folder that builds a page, sheet or overlay of the main
// window adds its factory here (adapting the root view's state and actions to its own
// interface). Seats of folders not built yet stay empty.
WorkspaceSeats standardWorkspaceSeats();

// One function per feature area, each in its own file under seats/.
void addLibrarySeats(WorkspaceSeats &seats);
void addShotAreaSeats(WorkspaceSeats &seats);
void addTeamSeats(WorkspaceSeats &seats);
void addCollabSeats(WorkspaceSeats &seats);
void addExportSeats(WorkspaceSeats &seats);
void addSettingsSeats(WorkspaceSeats &seats);
