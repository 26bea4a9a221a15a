#pragma once

#include <QString>
#include <optional>

// What the shooting-schedule renderer reads of an item it groups by scene. Shot is the only item.
class ShootingScheduleItem {
public:
  virtual ~ShootingScheduleItem() = default;
  // The scene name as stored (untrimmed; trimming and the no-scene group are the reader's business).
  virtual std::optional<QString> scheduleScene() const = 0;
  virtual QString scheduleShotNumber() const = 0;
  virtual QString scheduleContent() const = 0;
  virtual std::optional<double> scheduleDurationSec() const = 0;
  virtual qint64 scheduleOrder() const = 0;
  // The shooting time as stored (untrimmed).
  virtual std::optional<QString> scheduleShootingTime() const { return std::nullopt; }
};
