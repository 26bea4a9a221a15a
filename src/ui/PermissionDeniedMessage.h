#pragma once

#include "model/PermissionLevel.h"

#include <QString>

// The sentence that explains a refused edit: it names the user's level and the kind of object
// (already in the display language); the two highest levels get one fixed sentence.
QString permissionDeniedMessage(const QString &object, PermissionLevel level);
