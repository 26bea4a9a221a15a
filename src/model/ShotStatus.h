#pragma once

#include "model/ModelText.h"

#include <QString>
#include <array>
#include <optional>

// Shooting status of a shot, stored and sent as its raw value.
enum class ShotStatus { pending, shot, reshoot, cancelled };

inline constexpr std::array<ShotStatus, 4> kAllShotStatuses{ShotStatus::pending, ShotStatus::shot,
                                                            ShotStatus::reshoot, ShotStatus::cancelled};

QString rawValue(ShotStatus status);
// Exactly one of the four raw values (case-sensitive, untrimmed); anything else gives nothing.
std::optional<ShotStatus> shotStatusFromRaw(const QString &raw);
// "待拍", "已拍", "需重拍", "已取消": the lookup key and the fallback of the display name.
QString sourceName(ShotStatus status);
QString displayName(ShotStatus status, const TextLookup &lookup = appLanguageText);
