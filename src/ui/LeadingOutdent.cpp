#include "ui/LeadingOutdent.h"

#include <QEvent>
#include <QWidget>

LeadingOutdent::LeadingOutdent(QWidget *widget, int outdent) : QObject(widget), m_widget(widget), m_outdent(outdent) {
  widget->installEventFilter(this);
}

bool LeadingOutdent::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_widget && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) place();
  return QObject::eventFilter(watched, event);
}

// A geometry other than the one placed here is a new request: move it out by the outdent.
void LeadingOutdent::place() {
  if (m_placing || m_widget->geometry() == m_placed) return;
  m_placing = true;
  m_widget->setGeometry(m_widget->geometry().adjusted(-m_outdent, 0, 0, 0));
  m_placed = m_widget->geometry();
  m_placing = false;
}
