#pragma once

#include "ui/MotionCurve.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class MotionValue;
class QFontMetricsF;
class QPainter;
class QRectF;

// A number's text whose changed characters roll: the old character slides out and fades while the
// new one slides in from the other side, upward when the number grows. Characters are matched from
// the right, digits sit in slots of the widest digit, so the text does not shake while rolling.
// A change while rolling starts from the text that is showing most.
class RollingNumber final : public QObject {
  Q_OBJECT
public:
  // `repaint` is called on every frame of a roll.
  RollingNumber(QObject *owner, const QString &text, std::function<void()> repaint);

  QString text() const { return m_to; }
  QString previousText() const { return m_from; }
  // The text that shows most now (the old one until half way).
  QString showingText() const;
  MotionValue *motion() const { return m_progress; }
  bool rollsUp() const { return m_up; }

  // Rolls to `text`; `up` defaults to comparing the numbers in the two texts.
  void setText(const QString &text, const MotionCurve &curve, std::optional<bool> up = std::nullopt);
  // Width of the text at rest, with digits in their slots.
  static qreal width(const QString &text, const QFontMetricsF &fm);
  // Draws with the painter's font and pen, aligned in `rect` (left, right or centred horizontally;
  // vertically centred).
  void paint(QPainter &p, const QRectF &rect, Qt::Alignment align) const;

private:
  QString m_from;
  QString m_to;
  bool m_up = true;
  MotionValue *m_progress;
};
