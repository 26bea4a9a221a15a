#pragma once

#include "collab/ActivitySync.h"

#include <QStringList>

class Shot;

// Putting back what a feed item changed: one field value onto a shot. The reference images come
// back through ReferenceImageHistory::revertedPaths.
namespace ActivityActions {

// Writes one earlier value; unknown fields and unknown status texts are left alone.
void applyRevert(const ActivitySync::ActRevert &revert, Shot &shot);

}  // namespace ActivityActions
