#pragma once

#include <QList>
#include <QtGlobal>
#include <functional>

// Reloads after the page's content process ended: at most three within any minute; after that the
// page stays in its failed state.
class EmbedReloadLimiter {
public:
  explicit EmbedReloadLimiter(std::function<qint64()> nowMs);
  // Whether a reload may happen now (and counts it when it may).
  bool allowReload();

  static constexpr int kMaxReloads = 3;
  static constexpr qint64 kWindowMs = 60 * 1000;

private:
  std::function<qint64()> m_now;
  QList<qint64> m_reloads;
};
