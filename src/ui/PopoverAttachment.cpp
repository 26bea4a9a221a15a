/*
 * Turns a boolean flag into an open or closed popover. Setting the flag builds the content afresh
 * and hands it to the controller; a close with notification comes back through one callback that
 * clears the flag and tells the owner.
 */
#include "ui/PopoverAttachment.h"

#include <QEvent>
#include <QWidget>

PopoverAttachment::PopoverAttachment(QWidget *anchor, Edge edge, Alignment alignment,
                                           std::function<QWidget *()> content)
    : QObject(anchor), m_anchor(anchor), m_edge(edge), m_alignment(alignment), m_content(std::move(content)) {
  anchor->installEventFilter(this);
}

void PopoverAttachment::writeFlag(bool value) {
  m_presented = value;
  if (onPresentedChanged) onPresentedChanged(value);
}

void PopoverAttachment::setPresented(bool presented) {
  if (presented == m_presented) return;
  m_presented = presented;
  if (!presented) {
    // Notification is off because the owner made this change itself and would only hear it back.
    m_controller.close(true, false);
    return;
  }
  if (!m_anchor || !m_anchor->window() || !m_anchor->isVisible()) {
    writeFlag(false);
    return;
  }
  const QRect anchor(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size());
  QPointer<PopoverAttachment> self(this);
  m_controller.present(m_anchor->window(), m_edge, m_alignment, m_content ? m_content() : nullptr,
                       [self] {
                         if (self) self->writeFlag(false);
                       },
                       anchor);
  // present() gives up on null content without calling onClose, so the flag is taken back here.
  if (!m_controller.isOpen()) writeFlag(false);
}

bool PopoverAttachment::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_anchor && event->type() == QEvent::Hide && !event->spontaneous())
    m_controller.close(false, false);  // the flag keeps its value
  return QObject::eventFilter(watched, event);
}
