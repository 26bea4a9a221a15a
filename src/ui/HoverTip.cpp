/*
 * Turns the enter, leave, hide and reparent events of one control into calls on the shared tip
 * panel. Each show or hide carries the tip's own id, and the capsule is built by a stored
 * function.
 */
#include "ui/HoverTip.h"

#include "ui/HoverTipCapsule.h"
#include "ui/HoverTipPanel.h"
#include "ui/KitAccessibility.h"

#include <QEvent>
#include <QWidget>

HoverTip *HoverTip::attach(QWidget *control, const QString &text) {
  KitAccessibility::setTip(control, text);
  return new HoverTip(control, [text] { return new HoverTipCapsule(text); });
}

HoverTip *HoverTip::attach(QWidget *control, std::function<QWidget *()> content) {
  // Calling an empty function would throw, so it yields null instead.
  return new HoverTip(control, [content] { return content ? new HoverTipCapsule(content()) : nullptr; });
}

// The control is the parent object, so it destroys the tip with itself.
HoverTip::HoverTip(QWidget *control, std::function<HoverTipCapsule *()> tip)
    : QObject(control), m_control(control), m_tip(std::move(tip)) {
  control->setAttribute(Qt::WA_Hover);
  control->installEventFilter(this);
}

HoverTip::~HoverTip() { HoverTipPanel::shared().hide(m_id, false); }

void HoverTip::setEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  // Enabling shows nothing by itself; the tip waits for the next enter.
  m_enabled = enabled;
  if (!enabled) HoverTipPanel::shared().hide(m_id, false);
}

void HoverTip::hoverChanged(bool inside) {
  if (inside && m_enabled && m_control) {
    HoverTipPanel::shared().begin(m_id, m_control, m_tip);
  } else {
    HoverTipPanel::shared().hide(m_id, !HoverTipPanel::reduceMotion());
  }
}

bool HoverTip::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_control) {
    switch (event->type()) {
    case QEvent::Enter: hoverChanged(true); break;
    case QEvent::Leave: hoverChanged(false); break;
    case QEvent::Hide:
    // A control that is hidden or moved to another parent may get no Leave, so the tip is taken
    // down here.
    case QEvent::ParentChange: HoverTipPanel::shared().hide(m_id, false); break;
    default: break;
    }
  }
  return QObject::eventFilter(watched, event);
}
