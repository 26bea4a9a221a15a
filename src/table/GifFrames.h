#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <memory>

// Decoded frames of an animated GIF thumbnail: downsampled to a pixel size and frame-subsampled
// so that one GIF keeps about 12 MiB of frames at most.
struct GifFrames {
  QList<QImage> images;
  QList<double> keyTimes;  // start of each frame as a fraction of the loop
  double duration = 0.05;  // seconds, at least 0.05
  qint64 cost = 0;         // bytes of all frames

  // Frames with their delays in seconds.
  static GifFrames make(const QList<QImage> &images, const QList<double> &delays);
  // Every s-th frame is kept: s = ceil(bytes per frame × count / 12 MiB), at least 1.
  static int frameStep(qint64 bytesPerFrame, int count);
  // Reads a GIF file (ImageDecode::decodeGifFrames, frames subsampled by frameStep); nothing for an
  // unreadable file, a canvas over the decoder's bound, no frames or a failed first frame.
  static std::shared_ptr<const GifFrames> load(const QString &file, int maxPixel);
  // The frame shown `seconds` after the start.
  int frameAt(double seconds) const;
};
