#pragma once

#include "shots/ShotAreaHost.h"

// The shot area's mode pages built by the feature folders: table, script page and companion,
// schedule and call sheet.
void addStandardShotAreaPages(ShotAreaPages &pages);
