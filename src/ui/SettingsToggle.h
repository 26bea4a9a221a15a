#pragma once

#include "ui/MotionCurve.h"

#include <QAbstractButton>

// The small switch of the settings window, bound to a flag through toggled().
class SettingsToggle final : public QAbstractButton {
  Q_OBJECT
public:
  explicit SettingsToggle(bool on = false, QWidget *parent = nullptr);
  QSize sizeHint() const override;
  // How the knob slides when the value changes (a short ease-out unless the owner says otherwise).
  void setCurve(const MotionCurve &curve) { m_curve = curve; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  qreal m_position;
  MotionCurve m_curve;
};
