#include "images/ImageEncode.h"

#include "images/ImageDecode.h"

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

}  // namespace

std::optional<QByteArray> encodeGIF(const QList<QImage> &frames, const QList<double> &delays) {
  if (frames.isEmpty()) return std::nullopt;
  QSize canvas;
  for (const QImage &f : frames) canvas = canvas.expandedTo(f.size());
  if (canvas.isEmpty() || canvas.width() > 0xffff || canvas.height() > 0xffff) return std::nullopt;
  const auto palette = cubePalette();

  QByteArray out("GIF89a");
  putU16(out, canvas.width());
  putU16(out, canvas.height());
  out.append(char(0xF7));  // global colour table of 256 entries
  out.append('\0');
  out.append('\0');
  for (QRgb c : palette) {
    out.append(char(qRed(c)));
    out.append(char(qGreen(c)));
    out.append(char(qBlue(c)));
  }
  // Loop forever.
  out.append(QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19));
  for (qsizetype i = 0; i < frames.size(); ++i) {
    const QImage frame = frames.at(i).convertToFormat(QImage::Format_ARGB32);
    const double delay = i < delays.size() ? delays.at(i) : 0.1;
    bool transparent = false;
    std::vector<quint8> indices;
    indices.reserve(size_t(frame.width()) * size_t(frame.height()));
    for (int y = 0; y < frame.height(); ++y) {
      const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
      for (int x = 0; x < frame.width(); ++x) {
        if (qAlpha(line[x]) < 128) {
          indices.push_back(quint8(kTransparent));
          transparent = true;
        } else {
          indices.push_back(cubeIndex(line[x]));
        }
      }
    }
    const int centiseconds = std::clamp(int(std::lround(delay * 100)), 2, 0xffff);
    out.append(QByteArray("\x21\xF9\x04", 3));
    out.append(char(transparent ? 0x09 : 0x04));  // disposal: to background when transparent, else keep
    putU16(out, centiseconds);
    out.append(char(transparent ? kTransparent : 0));
    out.append('\0');
    out.append(char(0x2C));
    putU16(out, 0);
    putU16(out, 0);
    putU16(out, frame.width());
    putU16(out, frame.height());
    out.append('\0');
    out.append(lzw(indices));
  }
  out.append(char(0x3B));
  return out;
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
  QByteArray data = gif;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  const QSize raw = reader.size();
  QList<QImage> frames;
  QList<double> delays;
  const int n = structure->frameCount;
  for (int i = 0; i < n; ++i) {
    QImage frame = reader.read();  // frames come composited, in order
    if (i % frameStep != 0) continue;
    if (frame.isNull()) continue;  // a frame that fails is left out, its time with it
    if (raw.isValid() && (frame.width() > maxPixel || frame.height() > maxPixel))
      frame = frame.scaled(maxPixel, maxPixel, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int j = i; j < std::min(n, i + frameStep); ++j) sum += structure->delays.value(j, 0.1);
    frames << frame;
    delays << std::max(sum, 0.02);
  }
  return encodeGIF(frames, delays);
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
