#include "imagecodec/ImageEncode.h"

#include "imagecodec/ImageDecode.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <array>
#include <unordered_map>

namespace ImageEncode {

namespace {

std::optional<QByteArray> encodeJPEG(QImage image, int quality) {
  if (image.isNull()) return std::nullopt;
  if (image.hasAlphaChannel()) {
    // JPEG has no alpha: flatten onto white rather than the black of dropped alpha.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    image = flat;
  }
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  if (!writer.write(image)) return std::nullopt;
  return out;
}

// ---- GIF writer: a fixed 6x7x6 colour cube plus one transparent index, LZW coded. ----

constexpr int kCubeR = 6, kCubeG = 7, kCubeB = 6;
constexpr int kTransparent = kCubeR * kCubeG * kCubeB;  // 252

std::array<QRgb, 256> cubePalette() {
  std::array<QRgb, 256> palette{};
  for (int r = 0; r < kCubeR; ++r)
    for (int g = 0; g < kCubeG; ++g)
      for (int b = 0; b < kCubeB; ++b)
        palette[(r * kCubeG + g) * kCubeB + b] = qRgb(r * 255 / (kCubeR - 1), g * 255 / (kCubeG - 1), b * 255 / (kCubeB - 1));
  return palette;
}

quint8 cubeIndex(QRgb c) {
  const int r = (qRed(c) * (kCubeR - 1) + 127) / 255;
  const int g = (qGreen(c) * (kCubeG - 1) + 127) / 255;
  const int b = (qBlue(c) * (kCubeB - 1) + 127) / 255;
  return quint8((r * kCubeG + g) * kCubeB + b);
}

void putU16(QByteArray &out, int v) {
  out.append(char(v & 0xff));
  out.append(char((v >> 8) & 0xff));
}

// Variable-width LZW of 8-bit indices, as GIF frames carry it.
QByteArray lzw(const std::vector<quint8> &indices) {
  constexpr int minCodeSize = 8;
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  QByteArray packed;
  quint32 bitBuffer = 0;
  int bitCount = 0;
  int codeSize = minCodeSize + 1;
  auto putCode = [&](int code) {
    bitBuffer |= quint32(code) << bitCount;
    bitCount += codeSize;
    while (bitCount >= 8) {
      packed.append(char(bitBuffer & 0xff));
      bitBuffer >>= 8;
      bitCount -= 8;
    }
  };
  std::unordered_map<quint32, int> table;
  table.reserve(8192);
  int next = end + 1;
  putCode(clear);
  int prefix = -1;
  for (quint8 k : indices) {
    if (prefix < 0) {
      prefix = k;
      continue;
    }
    const quint32 key = (quint32(prefix) << 8) | k;
    if (auto it = table.find(key); it != table.end()) {
      prefix = it->second;
      continue;
    }
    putCode(prefix);
    if (next < 4096) {
      table.emplace(key, next++);
      if (next > (1 << codeSize) && codeSize < 12) ++codeSize;
    } else {
      putCode(clear);
      table.clear();
      next = end + 1;
      codeSize = minCodeSize + 1;
    }
    prefix = k;
  }
  if (prefix >= 0) putCode(prefix);
  putCode(end);
  if (bitCount > 0) packed.append(char(bitBuffer & 0xff));
  // Sub-blocks of at most 255 bytes.
  QByteArray out;
  out.append(char(minCodeSize));
  for (qsizetype i = 0; i < packed.size(); i += 255) {
    const qsizetype len = std::min<qsizetype>(255, packed.size() - i);
    out.append(char(len));
    out.append(packed.constData() + i, len);
  }
  out.append('\0');
  return out;
}

// Writes a GIF frame by frame, so frames never have to be held together: the header on
// construction, each frame as it comes, the trailer on finish.
class GifWriter {
public:
  explicit GifWriter(QSize canvas) : m_canvas(canvas) {
    m_out = QByteArray("GIF89a");
    putU16(m_out, canvas.width());
    putU16(m_out, canvas.height());
    m_out.append(char(0xF7));  // global colour table of 256 entries
    m_out.append('\0');
    m_out.append('\0');
    for (QRgb c : cubePalette()) {
      m_out.append(char(qRed(c)));
      m_out.append(char(qGreen(c)));
      m_out.append(char(qBlue(c)));
    }
    // Loop forever.
    m_out.append(QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19));
  }

  // A frame larger than the canvas is cut at the canvas.
  void add(const QImage &image, double delay) {
    const QImage frame = image.convertToFormat(QImage::Format_ARGB32);
    const int width = std::min(frame.width(), m_canvas.width());
    const int height = std::min(frame.height(), m_canvas.height());
    bool transparent = false;
    std::vector<quint8> indices;
    indices.reserve(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
      const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
      for (int x = 0; x < width; ++x) {
        if (qAlpha(line[x]) < 128) {
          indices.push_back(quint8(kTransparent));
          transparent = true;
        } else {
          indices.push_back(cubeIndex(line[x]));
        }
      }
    }
    const int centiseconds = std::clamp(int(std::lround(delay * 100)), 2, 0xffff);
    m_out.append(QByteArray("\x21\xF9\x04", 3));
    m_out.append(char(transparent ? 0x09 : 0x04));  // disposal: to background when transparent, else keep
    putU16(m_out, centiseconds);
    m_out.append(char(transparent ? kTransparent : 0));
    m_out.append('\0');
    m_out.append(char(0x2C));
    putU16(m_out, 0);
    putU16(m_out, 0);
    putU16(m_out, width);
    putU16(m_out, height);
    m_out.append('\0');
    m_out.append(lzw(indices));
    ++m_frames;
  }

  int frames() const { return m_frames; }

  QByteArray finish() {
    m_out.append(char(0x3B));
    return std::move(m_out);
  }

private:
  QSize m_canvas;
  QByteArray m_out;
  int m_frames = 0;
};

// The pixels a decoder composites for a GIF: each frame is drawn on the whole logical screen
// (widened to any frame reaching past it). Read from the block structure, no pixel decoded.
std::optional<qint64> gifCompositedPixels(const QByteArray &bytes) {
  if (bytes.size() < 13) return std::nullopt;
  const auto *d = reinterpret_cast<const unsigned char *>(bytes.constData());
  const qsizetype n = bytes.size();
  qint64 width = d[6] | (d[7] << 8), height = d[8] | (d[9] << 8);
  qint64 frames = 0;
  qsizetype p = 13;
  if (d[10] & 0x80) p += 3 * (qsizetype(1) << ((d[10] & 0x07) + 1));
  const auto skipSubBlocks = [&] {
    while (p < n) {
      const int size = d[p++];
      if (size == 0) return true;
      p += size;
    }
    return false;
  };
  while (p < n) {
    const unsigned char block = d[p++];
    if (block == 0x3B) break;
    if (block == 0x21) {
      if (++p > n || !skipSubBlocks()) break;
    } else if (block == 0x2C) {
      if (p + 9 > n) break;
      width = std::max<qint64>(width, (d[p] | (d[p + 1] << 8)) + (d[p + 4] | (d[p + 5] << 8)));
      height = std::max<qint64>(height, (d[p + 2] | (d[p + 3] << 8)) + (d[p + 6] | (d[p + 7] << 8)));
      const unsigned char flags = d[p + 8];
      p += 9;
      if (flags & 0x80) p += 3 * (qsizetype(1) << ((flags & 0x07) + 1));
      p += 1;  // LZW minimum code size
      ++frames;
      if (p > n || !skipSubBlocks()) break;
    } else {
      break;
    }
  }
  return frames * width * height;
}

}  // namespace

std::optional<QByteArray> encodeGIF(const QList<QImage> &frames, const QList<double> &delays) {
  if (frames.isEmpty()) return std::nullopt;
  QSize canvas;
  for (const QImage &f : frames) canvas = canvas.expandedTo(f.size());
  if (canvas.isEmpty() || canvas.width() > 0xffff || canvas.height() > 0xffff) return std::nullopt;
  GifWriter writer(canvas);
  for (qsizetype i = 0; i < frames.size(); ++i) writer.add(frames.at(i), i < delays.size() ? delays.at(i) : 0.1);
  return writer.finish();
}

std::optional<QByteArray> uploadJPEG(const QByteArray &bytes) {
  return encodeJPEG(ImageDecode::decode(bytes, uploadMaxPixel), 85);
}

std::optional<QByteArray> uploadJPEGFromFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return uploadJPEG(file.readAll());
}

std::optional<QByteArray> compressGIF(const QByteArray &gif, int maxPixel, int frameStep) {
  const auto structure = ImageDecode::scanGif(gif);
  if (!structure || frameStep < 1 || maxPixel < 1) return std::nullopt;
  // Every frame is decoded, kept or not: refuse before decoding when that is too much work.
  const std::optional<qint64> pixels = gifCompositedPixels(gif);
  if (!pixels || *pixels > maxGifPixels) return std::nullopt;
  QByteArray data = gif;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  std::optional<GifWriter> writer;
  QSize canvas;
  const int n = structure->frameCount;
  for (int i = 0; i < n; ++i) {
    QImage frame = reader.read();  // frames come composited, in order
    if (i % frameStep != 0) continue;
    if (frame.isNull()) continue;  // a frame that fails is left out, its time with it
    if (!writer) {
      canvas = frame.size();
      if (canvas.width() > maxPixel || canvas.height() > maxPixel) canvas.scale(maxPixel, maxPixel, Qt::KeepAspectRatio);
      canvas = canvas.expandedTo(QSize(1, 1));
      writer.emplace(canvas);
    }
    if (frame.size() != canvas) frame = frame.scaled(canvas, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int j = i; j < std::min(n, i + frameStep); ++j) sum += structure->delays.value(j, 0.1);
    writer->add(frame, std::max(sum, 0.02));
  }
  if (!writer) return std::nullopt;
  return writer->finish();
}

std::optional<QByteArray> jpegData(const QImage &image, int side) {
  if (image.isNull() || side <= 0) return std::nullopt;
  const int m = std::min(image.width(), image.height());
  const QImage square = image.copy((image.width() - m) / 2, (image.height() - m) / 2, m, m);
  QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(0, 0, side, side), square);
  painter.end();
  return encodeJPEG(canvas, 82);
}

}  // namespace ImageEncode
