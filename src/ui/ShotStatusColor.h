#pragma once

#include "model/ShotStatus.h"

#include <QColor>

// The fixed colour of a shooting status, the same in both appearances.
QColor shotStatusColor(ShotStatus status);
