#include "shots/SelectOptionColor.h"

QColor selectOptionColor(const QString &key) {
  // Fixed in both appearances; keys compare exactly, anything unknown is grey.
  if (key == QLatin1String("red")) return QColor::fromRgbF(0.90f, 0.28f, 0.30f);
  if (key == QLatin1String("orange")) return QColor::fromRgbF(0.97f, 0.42f, 0.08f);
  if (key == QLatin1String("yellow")) return QColor::fromRgbF(0.84f, 0.63f, 0.05f);
  if (key == QLatin1String("green")) return QColor::fromRgbF(0.19f, 0.64f, 0.42f);
  if (key == QLatin1String("blue")) return QColor::fromRgbF(0.24f, 0.51f, 0.97f);
  if (key == QLatin1String("purple")) return QColor::fromRgbF(0.56f, 0.31f, 0.78f);
  if (key == QLatin1String("pink")) return QColor::fromRgbF(0.84f, 0.25f, 0.62f);
  return QColor::fromRgbF(0.56f, 0.56f, 0.58f);
}

const QStringList &selectOptionPalette() {
  static const QStringList keys{QStringLiteral("gray"),  QStringLiteral("red"),   QStringLiteral("orange"),
                                QStringLiteral("yellow"), QStringLiteral("green"), QStringLiteral("blue"),
                                QStringLiteral("purple"), QStringLiteral("pink")};
  return keys;
}
