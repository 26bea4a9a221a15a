#include "table/GifFrames.h"

#include <QImageReader>
#include <cmath>

GifFrames GifFrames::make(const QList<QImage> &images, const QList<double> &delays) {
  GifFrames out;
  out.images = images;
  double total = 0;
  for (double d : delays) total += d;
  out.duration = std::max(total, 0.05);
  double start = 0;
  for (double d : delays) {
    out.keyTimes << start / out.duration;
    start += d;
  }
  for (const QImage &image : images) out.cost += static_cast<qint64>(image.bytesPerLine()) * image.height();
  return out;
}

int GifFrames::frameStep(qint64 bytesPerFrame, int count) {
  const double s = std::ceil(static_cast<double>(std::max<qint64>(bytesPerFrame, 1)) * count / 12582912.0);
  return std::max(1, static_cast<int>(s));
}

int GifFrames::frameAt(double seconds) const {
  if (images.size() < 2) return 0;
  const double phase = std::fmod(seconds, duration) / duration;
  int frame = 0;
  for (int i = 0; i < keyTimes.size(); ++i)
    if (keyTimes[i] <= phase) frame = i;
  return std::min(frame, static_cast<int>(images.size()) - 1);
}

std::shared_ptr<const GifFrames> GifFrames::load(const QString &file, int maxPixel) {
  QImageReader reader(file, "gif");
  reader.setAutoTransform(true);
  if (!reader.canRead()) return nullptr;
  const int count = reader.imageCount();
  if (count < 1) return nullptr;
  auto scaled = [&](QImage image) {
    if (!image.isNull() && std::max(image.width(), image.height()) > maxPixel)
      image = image.scaled(maxPixel, maxPixel, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
  };
  auto delayOf = [&]() {
    const int ms = reader.nextImageDelay();
    return ms < 20 ? 0.1 : ms / 1000.0;
  };
  QImage first = scaled(reader.read());
  if (first.isNull()) return nullptr;
  // Every frame is decoded (GIF frames build on each other); every s-th is kept and shown for the
  // frames it stands for. A frame that fails adds its time to the one before.
  const int step = frameStep(static_cast<qint64>(first.bytesPerLine()) * first.height(), count);
  QList<QImage> kept{first};
  QList<double> keptDelays{delayOf()};
  for (int i = 1; i < count; ++i) {
    const QImage image = reader.read();
    const double delay = delayOf();
    if (i % step == 0 && !image.isNull()) {
      kept << scaled(image);
      keptDelays << delay;
    } else {
      keptDelays.last() += delay;
    }
  }
  return std::make_shared<const GifFrames>(make(kept, keptDelays));
}
