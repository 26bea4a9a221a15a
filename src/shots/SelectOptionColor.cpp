#include "shots/SelectOptionColor.h"

#include <QHash>

QColor selectOptionColor(const QString &key) {
  static const QHash<QString, QColor> colors{
      {QStringLiteral("gray"), QColor(0x8E, 0x8E, 0x93)},   {QStringLiteral("red"), QColor(0xE5, 0x48, 0x4D)},
      {QStringLiteral("orange"), QColor(0xF0, 0x8C, 0x2E)}, {QStringLiteral("yellow"), QColor(0xE0, 0xB4, 0x1F)},
      {QStringLiteral("green"), QColor(0x30, 0xA4, 0x6C)},  {QStringLiteral("blue"), QColor(0x3B, 0x82, 0xF6)},
      {QStringLiteral("purple"), QColor(0x8B, 0x5C, 0xF6)}, {QStringLiteral("pink"), QColor(0xE8, 0x5A, 0x9B)},
  };
  return colors.value(key, colors.value(QStringLiteral("gray")));
}
