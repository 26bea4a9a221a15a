#include "imagecodec/ImageDecode.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace ImageDecode {

namespace {

bool isJPEGData(const QByteArray &bytes) { return bytes.startsWith("\xFF\xD8\xFF"); }

// The last bytes of a JPEG, where its end-of-image marker must be: a JPEG whose data ends before
// it is a broken upload or copy.
constexpr qsizetype kJPEGTail = 4098;
bool jpegTailIsComplete(QByteArrayView bytes) {
  const QByteArrayView tail = bytes.size() > kJPEGTail ? bytes.last(kJPEGTail) : bytes;
  return tail.contains(QByteArrayView("\xFF\xD9", 2));
}

QSize fitted(QSize size, qint64 maxSide) {
  if (size.width() <= maxSide && size.height() <= maxSide) return size;
  return size.scaled(int(maxSide), int(maxSide), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QSize withinPixels(QSize size, qint64 pixels) {
  const qint64 area = qint64(size.width()) * size.height();
  if (area <= pixels) return size;
  const double factor = std::sqrt(double(pixels) / double(area));
  return QSize(std::max(1, int(size.width() * factor)), std::max(1, int(size.height() * factor)));
}

}  // namespace

bool isGIFData(const QByteArray &bytes) { return bytes.size() >= 4 && bytes.startsWith("GIF8"); }

double frameDelaySeconds(std::optional<int> centiseconds) {
  if (!centiseconds) return 0.1;
  const double seconds = *centiseconds / 100.0;
  return seconds < 0.02 ? 0.1 : seconds;
}

namespace {

// Reads the first image from `device`, at most `maxPixel` on its longer side and `maxFullPixels`
// in all, scaled by the reader where it can. With `maxPixelFor`, the bound is asked of the
// picture's size as it shows (turned by its orientation; invalid when the header tells none).
QImage decodeFrom(QIODevice &device, std::optional<int> maxPixel, const MaxPixelFor *maxPixelFor = nullptr) {
  // Readers check their allocation against the source size; ours is bounded below by scaling.
  static const bool limitSet = [] {
    QImageReader::setAllocationLimit(512);
    return true;
  }();
  Q_UNUSED(limitSet);
  QImageReader reader(&device);
  reader.setAutoTransform(true);
  reader.setDecideFormatFromContent(true);
  const QSize raw = reader.size();
  if (maxPixelFor) {
    QSize shown = raw;
    if (raw.isValid() && (reader.transformation() & QImageIOHandler::TransformationRotate90)) shown.transpose();
    maxPixel = std::max(1, (*maxPixelFor)(shown));
  }
  if (raw.isValid()) {
    // Orientation may swap the sides; the bound is symmetric, so the raw size serves.
    QSize target = raw;
    if (maxPixel && *maxPixel > 0) target = fitted(target, *maxPixel);
    target = withinPixels(target, maxFullPixels);
    if (target != raw) {
      if (reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(target);
      else if (qint64(raw.width()) * raw.height() > 4 * maxFullPixels)
        return {};  // a reader that can only decode whole would need too much memory
    }
  }
  QImage image = reader.read();
  if (image.isNull()) return {};
  // A reader that cannot scale while reading decoded it whole.
  if (const QSize bounded = withinPixels(image.size(), maxFullPixels); bounded != image.size())
    image = image.scaled(bounded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (maxPixel && *maxPixel > 0 && (image.width() > *maxPixel || image.height() > *maxPixel))
    image = image.scaled(fitted(image.size(), *maxPixel), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}

// The file opened for a streamed decode, its JPEG tail checked; nothing when it cannot serve.
bool openForDecode(QFile &file) {
  if (!file.open(QIODevice::ReadOnly)) return false;
  if (isJPEGData(file.peek(3)))
    return file.seek(std::max<qint64>(0, file.size() - kJPEGTail)) && jpegTailIsComplete(file.read(kJPEGTail)) && file.seek(0);
  return file.size() > 0;
}

}  // namespace

QImage decode(const QByteArray &bytes, std::optional<int> maxPixel) {
  if (bytes.isEmpty()) return {};
  if (isJPEGData(bytes) && !jpegTailIsComplete(bytes)) return {};
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  return decodeFrom(buffer, maxPixel);
}

GifFrameReader::GifFrameReader(const QByteArray &bytes, int maxPixel) : m_bytes(bytes), m_maxPixel(std::max(1, maxPixel)) {
  if (!isGIFData(m_bytes)) return;
  restart();
  const QSize canvas = m_reader->size();
  m_valid = canvas.isValid() && qint64(canvas.width()) * canvas.height() <= maxFullPixels;
}

GifFrameReader::~GifFrameReader() = default;

void GifFrameReader::restart() {
  m_reader.reset();
  m_buffer = std::make_unique<QBuffer>(&m_bytes);
  m_buffer->open(QIODevice::ReadOnly);
  m_reader = std::make_unique<QImageReader>(m_buffer.get(), "gif");
  m_reader->setAutoTransform(true);
  m_nextIndex = 0;
}

int GifFrameReader::frameCount() const { return m_valid ? m_reader->imageCount() : 0; }

QImage GifFrameReader::next() {
  if (!m_valid) return {};
  QImage image = m_reader->read();
  ++m_nextIndex;
  if (!image.isNull() && std::max(image.width(), image.height()) > m_maxPixel)
    image = image.scaled(m_maxPixel, m_maxPixel, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image;
}

double GifFrameReader::lastDelay() const {
  const int ms = m_valid ? m_reader->nextImageDelay() : 0;
  return ms < 20 ? 0.1 : ms / 1000.0;
}

std::optional<GifFrameList> decodeGifFrames(const QString &path, int maxPixel,
                                            const std::function<int(qint64, int)> &stepFor) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  GifFrameReader reader(file.readAll(), maxPixel);
  const int count = reader.frameCount();
  if (count < 1) return std::nullopt;
  GifFrameList out;
  const QImage first = reader.next();
  if (first.isNull()) return std::nullopt;
  const int step = std::max(1, stepFor ? stepFor(qint64(first.bytesPerLine()) * first.height(), count) : 1);
  out.images << first;
  out.delays << reader.lastDelay();
  for (int i = 1; i < count; ++i) {
    QImage image = reader.next();
    const double delay = reader.lastDelay();
    if (i % step == 0 && !image.isNull()) {
      out.images << std::move(image);
      out.delays << delay;
    } else {
      out.delays.last() += delay;
    }
  }
  return out;
}

// The reader takes the file a few KiB at a time: a camera still is never held whole beside its
// decode.
QImage decodeFile(const QString &path, std::optional<int> maxPixel) {
  QFile file(path);
  if (!openForDecode(file)) return {};
  return decodeFrom(file, maxPixel);
}

QImage decodeFile(const QString &path, const MaxPixelFor &maxPixelFor) {
  QFile file(path);
  if (!openForDecode(file)) return {};
  return decodeFrom(file, std::nullopt, &maxPixelFor);
}

std::optional<GifStructure> scanGif(const QByteArray &bytes) {
  if (!isGIFData(bytes) || bytes.size() < 13) return std::nullopt;
  const auto *d = reinterpret_cast<const unsigned char *>(bytes.constData());
  const qsizetype n = bytes.size();
  qsizetype p = 13;
  if (d[10] & 0x80) p += 3 * (qsizetype(1) << ((d[10] & 0x07) + 1));
  auto skipSubBlocks = [&]() -> bool {
    while (p < n) {
      const int size = d[p++];
      if (size == 0) return true;
      p += size;
    }
    return false;
  };
  GifStructure gif;
  std::optional<int> pendingDelay;
  // A file cut short still shows the frames it holds.
  auto partial = [&]() -> std::optional<GifStructure> {
    if (gif.frameCount < 1) return std::nullopt;
    return gif;
  };
  while (p < n) {
    const unsigned char block = d[p++];
    if (block == 0x3B) break;  // trailer
    if (block == 0x21) {
      if (p >= n) return partial();
      const unsigned char label = d[p++];
      if (label == 0xF9 && p + 5 < n && d[p] >= 4) {
        pendingDelay = int(d[p + 2]) | (int(d[p + 3]) << 8);
      }
      if (!skipSubBlocks()) return partial();
    } else if (block == 0x2C) {
      if (p + 9 > n) return partial();
      const unsigned char flags = d[p + 8];
      p += 9;
      if (flags & 0x80) p += 3 * (qsizetype(1) << ((flags & 0x07) + 1));
      p += 1;  // LZW minimum code size
      if (p > n || !skipSubBlocks()) return partial();
      gif.delays << frameDelaySeconds(pendingDelay);
      ++gif.frameCount;
      pendingDelay.reset();
    } else {
      return partial();
    }
  }
  return partial();
}

}  // namespace ImageDecode
