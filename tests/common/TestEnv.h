#pragma once

#include <QString>

// Test process environment: private XDG folders, offscreen platform, backend settings.
namespace TestEnv {

// A fresh temporary folder that lives until the process ends.
QString tempDir();

// The source tree (for fixtures).
QString sourceDir();

// Value of a setting from the environment or the local backend's .local/backend.env.
QString backendSetting(const char *name);

}  // namespace TestEnv
