/*
 * Supplies the preset lists per category, translates them for display and turns entered text back
 * into its stored form. The stored Chinese string is itself the translation key, so
 * canonicalValue() finds a match by translating each option and comparing. Text that fits no
 * preset or pattern is kept, not rejected.
 */
#include "ui/ShotFieldPresets.h"

#include "platform/Tr.h"

#include <QRegularExpression>

namespace ShotFieldPresets {

QStringList options(Category category) {
  switch (category) {
  case Category::size:
    return {QStringLiteral("远景"), QStringLiteral("全景"), QStringLiteral("中景"),
            QStringLiteral("近景"), QStringLiteral("特写"), QStringLiteral("大特写")};
  case Category::movement:
    return {QStringLiteral("推"), QStringLiteral("拉"), QStringLiteral("摇"), QStringLiteral("移"),
            QStringLiteral("跟"), QStringLiteral("升降"), QStringLiteral("环绕"), QStringLiteral("手持"),
            QStringLiteral("固定")};
  case Category::focalLength:
    return {QStringLiteral("16mm"), QStringLiteral("24mm"), QStringLiteral("35mm"),
            QStringLiteral("50mm"), QStringLiteral("85mm"), QStringLiteral("135mm")};
  case Category::shootingTime:
    return {QStringLiteral("日出"), QStringLiteral("日景"), QStringLiteral("黄昏"), QStringLiteral("夜景")};
  case Category::shootingScene: return {};
  }
  return {};
}

QString localizedTitle(const QString &value) { return qvtr(value.toUtf8().constData()); }

QString canonicalValue(const QString &text, Category category) {
  const QStringList values = options(category);
  for (const QString &value : values)
    if (localizedTitle(value) == text) return value;
  return text;
}

QString normalizedFocalLength(const QString &text) {
  const QString trimmed = text.trimmed();
  // Anchored at both ends, so the whole text must be a number or a range with an optional unit.
  // For "50.5 – 85 毫米" the groups are 50.5 and 85, giving "50.5-85mm"; "35-" does not match and
  // comes back only trimmed.
  static const QRegularExpression pattern(
      QStringLiteral("^(\\d+(?:\\.\\d+)?)(?:\\s*[-–~～]\\s*(\\d+(?:\\.\\d+)?))?\\s*(?:mm|毫米)?$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  if (!pattern.isValid()) return trimmed;
  const auto match = pattern.match(trimmed);
  if (!match.hasMatch()) return trimmed;
  QString out = match.captured(1);
  if (match.hasCaptured(2) && !match.captured(2).isEmpty()) out += QLatin1Char('-') + match.captured(2);
  return out + QStringLiteral("mm");
}

}  // namespace ShotFieldPresets
