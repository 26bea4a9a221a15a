#include "images/GifPlayer.h"

#include <QAtomicInt>
#include <algorithm>

#include "imagecodec/ImageDecode.h"

#include <QFile>

namespace {

QAtomicInt &created() {
  static QAtomicInt count;
  return count;
}

}  // namespace

int GifPlayer::createdCount() { return created().loadRelaxed(); }

qint64 GifPlayer::costBytes() const {
  const qint64 frame = m_firstFrame.sizeInBytes();
  return m_bytes.size() + frame + std::min<qint64>(frame * m_cacheCapacity, frameBudgetBytes);
}

std::shared_ptr<GifPlayer> GifPlayer::createFromFile(const QString &path, int maxPixel) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  return create(file.readAll(), maxPixel);
}

std::shared_ptr<GifPlayer> GifPlayer::create(const QByteArray &bytes, int maxPixel) {
  if (!ImageDecode::isGIFData(bytes)) return nullptr;
  const auto structure = ImageDecode::scanGif(bytes);
  if (!structure) return nullptr;
  std::shared_ptr<GifPlayer> player(new GifPlayer);
  player->m_bytes = bytes;
  player->m_maxPixel = std::max(1, maxPixel);
  player->m_frameCount = structure->frameCount;
  player->m_delays = structure->delays;
  QMutexLocker locker(&player->m_lock);
  player->m_reader = std::make_unique<ImageDecode::GifFrameReader>(player->m_bytes, player->m_maxPixel);
  if (!player->m_reader->isValid()) return nullptr;
  player->m_firstFrame = player->decodeLocked(0);
  if (player->m_firstFrame.isNull()) return nullptr;
  created().fetchAndAddRelaxed(1);
  player->m_cacheCapacity = cacheCapacityFor(player->m_firstFrame.sizeInBytes(), player->m_frameCount);
  return player;
}

int GifPlayer::cacheCapacityFor(qint64 frameBytes, int frameCount) {
  const qint64 b = std::max<qint64>(1, frameBytes);
  const qint64 k = b > frameBudgetBytes ? 0 : frameBudgetBytes / b;
  return int(std::max<qint64>(1, std::min<qint64>(k - 1, frameCount - 1)));
}

QImage GifPlayer::decodeLocked(int index) {
  if (index < m_reader->nextIndex()) m_reader->restart();
  QImage image;
  while (m_reader->nextIndex() <= index) {
    image = m_reader->next();
    if (image.isNull() && m_reader->nextIndex() <= index) {
      // The reader cannot go on past a broken frame; later frames are unavailable this pass.
      return {};
    }
  }
  if (image.isNull()) return {};
  ++m_decodes;
  return image;
}

QImage GifPlayer::frame(int index) {
  if (index < 0 || index >= m_frameCount) return {};
  if (index == 0) return m_firstFrame;
  QMutexLocker locker(&m_lock);
  if (auto it = m_frames.constFind(index); it != m_frames.constEnd()) return it.value();
  const QImage image = decodeLocked(index);
  if (image.isNull()) return {};
  if (m_cacheOrder.size() >= m_cacheCapacity) m_frames.remove(m_cacheOrder.takeFirst());
  m_frames.insert(index, image);
  m_cacheOrder.append(index);
  return image;
}

QList<int> GifPlayer::storedFrames() {
  QMutexLocker locker(&m_lock);
  return m_cacheOrder;
}

int GifPlayer::decodeCount() {
  QMutexLocker locker(&m_lock);
  return m_decodes;
}
