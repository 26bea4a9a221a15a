#pragma once

#include "workspace/WorkspaceSeats.h"

// The seats of the application: each folder that builds a page, sheet or overlay of the main
// window adds its factory here (adapting the root view's state and actions to its own
// interface). Seats of folders not built yet stay empty.
WorkspaceSeats standardWorkspaceSeats();
