#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QBuffer;
class QImageReader;

// Decoding of reference images with bounded memory. A thumbnail is decoded at its size by the
// reader (never at full size first); a full-size decode of a picture over `maxFullPixels` is
// scaled down by the reader to that many pixels. Truncated JPEG data is refused rather than shown
// half grey. Pure; any thread.
namespace ImageDecode {

inline constexpr qint64 maxFullPixels = 32'000'000;  // about 128 MiB as 32-bit pixels

// The pixels a picture drawn `points` wide needs on the densest screens served (3 pixels a point):
// the longest side small pictures (avatars, previews) are decoded at.
constexpr int drawnPixels(int points) { return points * 3; }

// True for data that begins with "GIF8" (GIF 87a and 89a).
bool isGIFData(const QByteArray &bytes);

// The first image, orientation applied; `maxPixel` bounds the longer side (never enlarged).
// A null image when the data is no image this build can read.
QImage decode(const QByteArray &bytes, std::optional<int> maxPixel = std::nullopt);
QImage decodeFile(const QString &path, std::optional<int> maxPixel = std::nullopt);
// The same, with the bound asked of the picture's size as it shows (orientation applied; an invalid
// size when its header tells none), from the one header the decode reads.
using MaxPixelFor = std::function<int(QSize shown)>;
QImage decodeFile(const QString &path, const MaxPixelFor &maxPixelFor);

// The frames of GIF data in file order, each scaled at once so its longer side is at most
// `maxPixel`. Every frame is decoded (GIF frames build on each other), one at a time on the file's
// canvas: a canvas over `maxFullPixels` is refused (no frame is read). Not thread-safe; its owner
// keeps it to one thread at a time.
class GifFrameReader {
public:
  GifFrameReader(const QByteArray &bytes, int maxPixel);
  ~GifFrameReader();
  GifFrameReader(const GifFrameReader &) = delete;
  GifFrameReader &operator=(const GifFrameReader &) = delete;

  // GIF data whose canvas is within the bound.
  bool isValid() const { return m_valid; }
  int frameCount() const;
  // The next frame, scaled; a null image past the last frame or for a broken one (the frames after
  // a broken one cannot be read this pass).
  QImage next();
  // The delay after the frame last read, in seconds (0.1 for one under 20 ms).
  double lastDelay() const;
  // Index of the frame next() reads.
  int nextIndex() const { return m_nextIndex; }
  // Back to the first frame.
  void restart();

private:
  QByteArray m_bytes;
  int m_maxPixel;
  bool m_valid = false;
  std::unique_ptr<QBuffer> m_buffer;
  std::unique_ptr<QImageReader> m_reader;
  int m_nextIndex = 0;
};

// The frames of an animated GIF file for a moving thumbnail, read by a GifFrameReader. Of them, every s-th is kept,
// s = `stepFor(bytes of the first scaled frame, frame count)` (at least 1), and shown for the
// frames it stands for; a frame that fails adds its time to the one before. Delays in seconds (0.1
// for one under 20 ms). Nothing for an unreadable file, no frames or a failed first frame.
struct GifFrameList {
  QList<QImage> images;
  QList<double> delays;
};
std::optional<GifFrameList> decodeGifFrames(const QString &path, int maxPixel,
                                            const std::function<int(qint64, int)> &stepFor);

// The frames of a GIF as the file declares them, without decoding pixels.
struct GifStructure {
  int frameCount = 0;
  QList<double> delays;  // seconds per frame: the declared delay, 0.1 when absent or under 0.02
};
std::optional<GifStructure> scanGif(const QByteArray &bytes);

// The display time of a declared delay in hundredths of a second (absent: no control block).
double frameDelaySeconds(std::optional<int> centiseconds);

}  // namespace ImageDecode
