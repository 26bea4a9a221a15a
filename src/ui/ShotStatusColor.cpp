/*
 * Maps each listed shooting status to a fixed RGB colour, with the cancelled grey for any other
 * value.
 */
#include "ui/ShotStatusColor.h"

QColor shotStatusColor(ShotStatus status) {
  switch (status) {
    case ShotStatus::pending: return QColor(245, 166, 35);
    case ShotStatus::shot: return QColor(52, 199, 89);
    case ShotStatus::reshoot: return QColor(71, 145, 255);
    case ShotStatus::cancelled: return QColor(154, 154, 154);
  }
  return QColor(154, 154, 154);
}
