#include "web/EmbedReloadLimiter.h"

EmbedReloadLimiter::EmbedReloadLimiter(std::function<qint64()> nowMs) : m_now(std::move(nowMs)) {}

bool EmbedReloadLimiter::allowReload() {
  const qint64 now = m_now();
  while (!m_reloads.isEmpty() && now - m_reloads.first() >= kWindowMs) m_reloads.removeFirst();
  if (m_reloads.size() >= kMaxReloads) return false;
  m_reloads.append(now);
  return true;
}
