#pragma once

#include <QString>
#include <array>
#include <optional>

// The working mode of an open project, in the order of the view menu (positions 0–5).
enum class AuthoringMode { script, table, board, schedule, callsheet, ideaBoard };

inline constexpr std::array<AuthoringMode, 6> kAllAuthoringModes{AuthoringMode::script,   AuthoringMode::table,
                                                                  AuthoringMode::board,    AuthoringMode::schedule,
                                                                  AuthoringMode::callsheet, AuthoringMode::ideaBoard};

// The stored and passed value: the Simplified Chinese title ("脚本", "分镜表", ...).
QString rawValue(AuthoringMode mode);
// The mode whose raw value equals `raw` exactly.
std::optional<AuthoringMode> authoringModeFromRaw(const QString &raw);
// The raw value looked up in the application language.
QString title(AuthoringMode mode);
// Position in kAllAuthoringModes.
int position(AuthoringMode mode);
// The mode at `position` 0–5; nothing otherwise.
std::optional<AuthoringMode> authoringModeAt(qint64 position);

// What the detail area shows while no project is open.
enum class Landing { home, library, inbox };
