#include "imagecodec/ImageEncode.h"

#include "imagecodec/ImageDecode.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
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

// ---- GIF writer: each frame with its own table of up to 255 colours chosen by median cut, plus
// one transparent index, LZW coded. ----

constexpr int kColours = 255;
constexpr int kTransparent = 255;

// Colours of a frame counted at 5 bits a channel, with the sums of their exact values.
struct ColourBin {
  quint32 key = 0;  // rrrrrgggggbbbbb
  qint64 count = 0, r = 0, g = 0, b = 0;
};

int binKey(QRgb c) { return ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3); }
int binChannel(quint32 key, int axis) { return int(key >> (10 - 5 * axis)) & 31; }

// Median cut: the box of most pixels that still holds two colours is cut at the pixel median of its
// longest side, until there are `colours` boxes; each box's colour is the mean of its pixels, and
// `index` gives each bin's box.
std::vector<QRgb> medianCut(std::vector<ColourBin> bins, int colours, std::vector<quint8> &index) {
  struct Box {
    size_t begin, end;
    qint64 pixels;
  };
  const auto pixelsIn = [&bins](size_t begin, size_t end) {
    qint64 n = 0;
    for (size_t i = begin; i < end; ++i) n += bins[i].count;
    return n;
  };
  std::vector<Box> boxes{{0, bins.size(), pixelsIn(0, bins.size())}};
  while (int(boxes.size()) < colours) {
    int pick = -1;
    for (int i = 0; i < int(boxes.size()); ++i)
      if (boxes[i].end - boxes[i].begin > 1 && (pick < 0 || boxes[i].pixels > boxes[pick].pixels)) pick = i;
    if (pick < 0) break;
    Box box = boxes[pick];
    int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
    for (size_t i = box.begin; i < box.end; ++i)
      for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(lo[a], binChannel(bins[i].key, a));
        hi[a] = std::max(hi[a], binChannel(bins[i].key, a));
      }
    int axis = 0;
    for (int a = 1; a < 3; ++a)
      if (hi[a] - lo[a] > hi[axis] - lo[axis]) axis = a;
    std::sort(bins.begin() + qsizetype(box.begin), bins.begin() + qsizetype(box.end),
              [axis](const ColourBin &x, const ColourBin &y) { return binChannel(x.key, axis) < binChannel(y.key, axis); });
    qint64 seen = 0;
    size_t cut = box.begin + 1;
    for (size_t i = box.begin; i + 1 < box.end; ++i) {
      seen += bins[i].count;
      cut = i + 1;
      if (2 * seen >= box.pixels) break;
    }
    const qint64 first = pixelsIn(box.begin, cut);
    boxes[pick] = {box.begin, cut, first};
    boxes.push_back({cut, box.end, box.pixels - first});
  }
  std::vector<QRgb> palette;
  palette.reserve(boxes.size());
  for (const Box &box : boxes) {
    qint64 n = 0, r = 0, g = 0, b = 0;
    for (size_t i = box.begin; i < box.end; ++i) {
      n += bins[i].count;
      r += bins[i].r;
      g += bins[i].g;
      b += bins[i].b;
      index[bins[i].key] = quint8(palette.size());
    }
    palette.push_back(qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n)));
  }
  return palette;
}

// A frame's colour table and the table index of each of its pixels.
struct IndexedFrame {
  std::vector<QRgb> palette;
  std::vector<quint8> indices;
  bool transparent = false;
};

IndexedFrame indexFrame(const QImage &frame, int width, int height) {
  std::vector<ColourBin> table(1 << 15);
  bool transparent = false;
  for (int y = 0; y < height; ++y) {
    const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const QRgb c = line[x];
      if (qAlpha(c) < 128) {
        transparent = true;
        continue;
      }
      ColourBin &bin = table[size_t(binKey(c))];
      ++bin.count;
      bin.r += qRed(c);
      bin.g += qGreen(c);
      bin.b += qBlue(c);
    }
  }
  std::vector<ColourBin> used;
  for (size_t k = 0; k < table.size(); ++k)
    if (table[k].count > 0) {
      table[k].key = quint32(k);
      used.push_back(table[k]);
    }
  IndexedFrame out;
  out.transparent = transparent;
  std::vector<quint8> nearest(1 << 15, 0);
  out.palette = medianCut(std::move(used), kColours, nearest);
  if (out.palette.empty()) out.palette.push_back(qRgb(0, 0, 0));  // a wholly transparent frame
  out.indices.reserve(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const QRgb c = line[x];
      out.indices.push_back(qAlpha(c) < 128 ? quint8(kTransparent) : quint8(nearest[size_t(binKey(c))]));
    }
  }
  return out;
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
    m_out.append('\0');  // no global colour table: each frame brings its own
    m_out.append('\0');
    m_out.append('\0');
    // Loop forever.
    m_out.append(QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19));
  }

  // A frame larger than the canvas is cut at the canvas.
  void add(const QImage &image, double delay) {
    const QImage frame = image.convertToFormat(QImage::Format_ARGB32);
    const int width = std::min(frame.width(), m_canvas.width());
    const int height = std::min(frame.height(), m_canvas.height());
    const IndexedFrame indexed = indexFrame(frame, width, height);
    const bool transparent = indexed.transparent;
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
    m_out.append(char(0x87));  // a local colour table of 256 entries
    for (int i = 0; i < 256; ++i) {
      const QRgb c = i < int(indexed.palette.size()) ? indexed.palette[size_t(i)] : qRgb(0, 0, 0);
      m_out.append(char(qRed(c)));
      m_out.append(char(qGreen(c)));
      m_out.append(char(qBlue(c)));
    }
    m_out.append(lzw(indexed.indices));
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
