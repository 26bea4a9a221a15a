#include "team/FieldChrome.h"

#include "ui/KitPaint.h"
#include "ui/ThemeColors.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

FieldChrome::FieldChrome(QWidget *input, bool followsFocus, QWidget *parent)
    : QWidget(parent), m_input(input), m_followsFocus(followsFocus) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(11, 7, 11, 7);
  layout->addWidget(input);
  input->installEventFilter(this);
  setFocusProxy(input);
}

bool FieldChrome::showsFocus() const { return m_followsFocus && m_input->hasFocus(); }

QColor FieldChrome::borderColor() const {
  return showsFocus() ? ThemeColors::color(ThemeColors::Role::textTertiary, 0.7) : ThemeColors::border();
}

bool FieldChrome::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
  return QWidget::eventFilter(watched, event);
}

void FieldChrome::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  KitPaint::fillRounded(p, rect(), 8, ThemeColors::surface());
  KitPaint::strokeInside(p, rect(), 8, 1, borderColor());
}
