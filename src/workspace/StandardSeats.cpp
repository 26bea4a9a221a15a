#include "workspace/StandardSeats.h"

WorkspaceSeats standardWorkspaceSeats() {
  WorkspaceSeats seats;
  return seats;
}
