#include "library/CoverScrub.h"

#include <algorithm>
#include <cmath>

int CoverScrub::frameIndex(int count, double x, double width) {
  if (count <= 0 || !(width > 0) || !std::isfinite(x)) return 0;
  double r = x / width;
  r = r <= 0 ? 0 : std::min(r, 0.999999);
  return int(count * r);
}

bool CoverScrub::moved(double x, double width, const QStringList &framePaths) {
  if (!m_prepared) {
    m_prepared = true;
    m_frames = framePaths;
  }
  if (m_frames.size() < 2) return false;
  const int i = frameIndex(int(m_frames.size()), x, width);
  if (m_index == i) return false;
  const bool started = !m_index;
  m_index = i;
  return started;
}

bool CoverScrub::ended() {
  const bool wasScrubbing = m_index.has_value();
  m_index.reset();
  m_prepared = false;  // the frames stay until the next hover takes new ones (a fading bar shows them)
  return wasScrubbing;
}

std::optional<QString> CoverScrub::framePath() const {
  if (!m_index || *m_index >= m_frames.size()) return std::nullopt;
  return m_frames.at(*m_index);
}
