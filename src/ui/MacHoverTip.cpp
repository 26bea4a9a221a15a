/*
 * Watches a control's hover events and asks one shared panel to show or hide its tip. Calls to the
 * panel carry this object's m_id, which tells the tips apart. The tip's widget comes from a
 * function handed to the panel, not from a widget kept here.
 */
#include "ui/MacHoverTip.h"

#include "ui/MacHoverTipCapsule.h"
#include "ui/MacHoverTipPanel.h"

#include <QEvent>
#include <QWidget>

MacHoverTip *MacHoverTip::attach(QWidget *control, const QString &text) {
  return new MacHoverTip(control, [text] { return new MacHoverTipCapsule(text); });
}

MacHoverTip *MacHoverTip::attach(QWidget *control, std::function<QWidget *()> content) {
  // An empty content function yields a null capsule instead of being called.
  return new MacHoverTip(control, [content] { return content ? new MacHoverTipCapsule(content()) : nullptr; });
}

MacHoverTip::MacHoverTip(QWidget *control, std::function<MacHoverTipCapsule *()> tip)
    : QObject(control), m_control(control), m_tip(std::move(tip)) {
  control->setAttribute(Qt::WA_Hover);
  control->installEventFilter(this);
}

// The control owns this object, so destroying the control also takes its tip down, without
// animation.
MacHoverTip::~MacHoverTip() { MacHoverTipPanel::shared().hide(m_id, false); }

void MacHoverTip::setEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  if (!enabled) MacHoverTipPanel::shared().hide(m_id, false);
}

void MacHoverTip::hoverChanged(bool inside) {
  if (inside && m_enabled && m_control) {
    MacHoverTipPanel::shared().begin(m_id, m_control, m_tip);
  } else {
    // Entering a disabled control lands here too and hides rather than begins.
    MacHoverTipPanel::shared().hide(m_id, !MacHoverTipPanel::reduceMotion());
  }
}

bool MacHoverTip::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_control) {
    switch (event->type()) {
    case QEvent::Enter: hoverChanged(true); break;
    case QEvent::Leave: hoverChanged(false); break;
    case QEvent::Hide:
    case QEvent::ParentChange: MacHoverTipPanel::shared().hide(m_id, false); break;
    default: break;
    }
  }
  return QObject::eventFilter(watched, event);
}
