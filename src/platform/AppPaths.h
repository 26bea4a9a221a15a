#pragma once

#include <QString>

// The application's folders (XDG, application name "quorvane", no organisation).
namespace AppPaths {

QString dataDir();    // ~/.local/share/quorvane
QString configDir();  // ~/.config/quorvane
QString cacheDir();   // ~/.cache/quorvane

// Creates `path` (and parents) with owner-only permissions when missing. False on failure.
bool ensurePrivateDir(const QString &path);
// Whether the disk holding `folder` has less room than `bytes` (and at least 1 MiB); false when it
// cannot be told.
bool lacksRoom(const QString &folder, qint64 bytes);

}  // namespace AppPaths
