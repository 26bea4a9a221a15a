#pragma once

#include <QString>

// The length label ("236 字") and the reading-time label of a script, in the app language.
QString characterCountText(qint64 count);
QString readingTimeText(qint64 seconds);
