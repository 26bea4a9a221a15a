/*
 * Holds one message and clears it with a single-shot timer, emitting changed() after the message
 * is set or removed.
 */
#include "workspace/Toast.h"

Toast::Toast(QObject *parent) : QObject(parent) {
  m_hide.setSingleShot(true);
  m_hide.setInterval(kVisibleMs);
  connect(&m_hide, &DelayTimer::timeout, this, [this] {
    m_message.reset();
    emit changed();
  });
}

void Toast::show(const QString &message, bool isError) {
  m_hide.stop();
  m_isError = isError;
  m_message = message;
  m_hide.start();
  emit changed();
}
