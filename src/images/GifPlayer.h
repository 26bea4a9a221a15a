#pragma once

#include "imagecodec/ImageDecode.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <memory>

// The frames of one animated GIF, decoded on demand at a bounded size (ImageDecode::GifFrameReader;
// a canvas over the decoder's bound makes no player). Frame 0 is kept; other
// frames live in a first-in first-out store whose decoded bytes stay within 16 MiB. Frames are
// read in file order: asking for an earlier frame than the reader's position restarts it.
// Created off the main thread; frame() is safe from any thread.
class GifPlayer {
public:
  static constexpr qint64 frameBudgetBytes = 16LL * 1024 * 1024;

  // Nothing unless the bytes are GIF data with at least one decodable frame.
  static std::shared_ptr<GifPlayer> create(const QByteArray &bytes, int maxPixel);
  static std::shared_ptr<GifPlayer> createFromFile(const QString &path, int maxPixel);

  // How many frames besides the first may be kept.
  static int cacheCapacityFor(qint64 frameBytes, int frameCount);

  int frameCount() const { return m_frameCount; }
  const QList<double> &delays() const { return m_delays; }
  const QImage &firstFrame() const { return m_firstFrame; }
  int cacheCapacity() const { return m_cacheCapacity; }
  // The bytes the player may hold: the file, the first frame and the frames it keeps.
  qint64 costBytes() const;
  // Players made so far in this process (tests).
  static int createdCount();

  QImage frame(int index);
  // Indices currently stored besides frame 0 (oldest first), for tests.
  QList<int> storedFrames();
  int decodeCount();

private:
  GifPlayer() = default;
  QImage decodeLocked(int index);

  QByteArray m_bytes;
  int m_maxPixel = 0;
  int m_frameCount = 0;
  QList<double> m_delays;
  QImage m_firstFrame;
  int m_cacheCapacity = 1;

  QMutex m_lock;
  std::unique_ptr<ImageDecode::GifFrameReader> m_reader;
  QHash<int, QImage> m_frames;
  QList<int> m_cacheOrder;
  int m_decodes = 0;
};
