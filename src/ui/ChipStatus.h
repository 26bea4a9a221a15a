#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <optional>
#include <type_traits>

// The four shooting statuses as the kit shows them. Mirrors the model's ShotStatus case by case
// (same order, same raw values), so views convert with toChipStatus() without the kit depending
// on the model.
enum class ChipStatus { pending, shot, reshoot, cancelled };

inline constexpr std::array<ChipStatus, 4> kAllChipStatuses{ChipStatus::pending, ChipStatus::shot,
                                                            ChipStatus::reshoot, ChipStatus::cancelled};

// The fixed colour of a status, the same in both appearances.
QColor chipStatusColor(ChipStatus status);
// The localised name ("待拍", "已拍", "需重拍", "已取消").
QString chipStatusName(ChipStatus status);
QString rawValue(ChipStatus status);
std::optional<ChipStatus> chipStatusFromRaw(const QString &raw);

// Any enumeration declared in the same order (pending, shot, reshoot, cancelled).
template <typename E>
  requires std::is_enum_v<E>
ChipStatus toChipStatus(E status) {
  return static_cast<ChipStatus>(static_cast<int>(status));
}
