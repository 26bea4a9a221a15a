#pragma once

#include <QString>

// Preference keys shared by the sign-in views and the gate.
namespace AuthKeys {

// True while a new account still has to complete its profile.
inline const QString pendingProfileSetup = QStringLiteral("mac.pendingProfileSetup");

}  // namespace AuthKeys
