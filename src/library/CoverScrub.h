#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The scrubbing of a card's cover: while the pointer moves across it, one of the frames (chosen by
// the pointer's horizontal position) is on show; leaving brings the cover back. The frames are
// copied once per hover, so new paths take effect at the next hover; they stay after it ends.
class CoverScrub {
public:
  // count × (x ÷ width) truncated, x ÷ width kept within [0, 0.999999]; 0 for a zero width or an
  // infinite x.
  static int frameIndex(int count, double x, double width);

  // The pointer moved to `x` of a cover `width` wide; answers true when a scrub started.
  bool moved(double x, double width, const QStringList &framePaths);
  // The pointer left; answers true when a scrub ended.
  bool ended();

  std::optional<int> index() const { return m_index; }
  const QStringList &frames() const { return m_frames; }
  // The frame on show, none for the cover.
  std::optional<QString> framePath() const;

private:
  QStringList m_frames;
  std::optional<int> m_index;
  bool m_prepared = false;
};
