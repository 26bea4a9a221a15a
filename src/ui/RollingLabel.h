#pragma once

#include "ui/KitLabel.h"
#include "ui/MotionCurve.h"

class RollingNumber;

// A kit label whose changed digits roll (RollingNumber) on its curve when a shown text changes;
// at rest, and for its size and screen-reader text, it is a plain label. Digits roll upward.
class RollingLabel final : public KitLabel {
  Q_OBJECT
public:
  RollingLabel(const QString &text, const QFont &font, ThemeColors::Role role, const MotionCurve &curve,
               QWidget *parent = nullptr);
  // Sets the text; a shown, non-empty text rolls to it.
  void rollTo(const QString &text);
  RollingNumber *rolling() const { return m_roll; }
  bool isRolling() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  MotionCurve m_curve;
  RollingNumber *m_roll;
};
