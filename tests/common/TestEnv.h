#pragma once

#include <QHash>
#include <QString>

// Test process environment: private XDG folders, offscreen platform, backend settings.
namespace TestEnv {

// A fresh temporary folder that lives until the process ends.
QString tempDir();

// The source tree (for fixtures).
QString sourceDir();

// The translations of a Qt Linguist .ts file, by source text (empty when it cannot be read).
QHash<QString, QString> tsEntries(const QString &path);

// Value of a setting from the environment or the local backend's .local/backend.env.
QString backendSetting(const char *name);

}  // namespace TestEnv
