#include "table/GifFrames.h"

#include "imagecodec/ImageDecode.h"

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
  const std::optional<ImageDecode::GifFrameList> frames = ImageDecode::decodeGifFrames(file, maxPixel, &frameStep);
  if (!frames) return nullptr;
  return std::make_shared<const GifFrames>(make(frames->images, frames->delays));
}
