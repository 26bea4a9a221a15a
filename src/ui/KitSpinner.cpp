/*
 * Steps a phase from 0 to 11 on an 80 ms timer and repaints each time, so the wheel turns once in
 * about 0.96 s.
 */
#include "ui/KitSpinner.h"

#include "ui/KitPaint.h"

#include <QPainter>

KitSpinner::KitSpinner(int size, ThemeColors::Role role, QWidget *parent) : QWidget(parent), m_role(role) {
  setFixedSize(size, size);
  startTimer(80);
}

void KitSpinner::timerEvent(QTimerEvent *) {
  m_phase = (m_phase + 1) % 12;
  update();
}

void KitSpinner::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  KitPaint::spinner(p, rect(), ThemeColors::color(m_role), m_phase);
}
