#include "sync/SyncInFlight.h"
