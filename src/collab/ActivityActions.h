#pragma once

#include "collab/ActivitySync.h"

#include <QStringList>

class Shot;

// Putting back what a feed item changed: one field value onto a shot, and the reference images
// from before an image change.
namespace ActivityActions {

// Writes one earlier value; unknown fields and unknown status texts are left alone.
void applyRevert(const ActivitySync::ActRevert &revert, Shot &shot);

// The paths from before the change (no empties or repeats), then every current path that is
// neither among them nor among those the change added; at most `limit`. `dropped` counts the
// paths that did not fit.
QStringList revertedPaths(const ActivitySync::ImageChange &change, const QStringList &current, int limit,
                          int *dropped = nullptr);

}  // namespace ActivityActions
