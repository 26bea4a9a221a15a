#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

// Decoding of reference images with bounded memory. A thumbnail is decoded at its size by the
// reader (never at full size first); a full-size decode of a picture over `maxFullPixels` is
// scaled down by the reader to that many pixels. Truncated JPEG data is refused rather than shown
// half grey. Pure; any thread.
namespace ImageDecode {

inline constexpr qint64 maxFullPixels = 32'000'000;  // about 128 MiB as 32-bit pixels

// True for data that begins with "GIF8" (GIF 87a and 89a).
bool isGIFData(const QByteArray &bytes);

// The first image, orientation applied; `maxPixel` bounds the longer side (never enlarged).
// A null image when the data is no image this build can read.
QImage decode(const QByteArray &bytes, std::optional<int> maxPixel = std::nullopt);
QImage decodeFile(const QString &path, std::optional<int> maxPixel = std::nullopt);

// The frames of a GIF as the file declares them, without decoding pixels.
struct GifStructure {
  int frameCount = 0;
  QList<double> delays;  // seconds per frame: the declared delay, 0.1 when absent or under 0.02
};
std::optional<GifStructure> scanGif(const QByteArray &bytes);

// The display time of a declared delay in hundredths of a second (absent: no control block).
double frameDelaySeconds(std::optional<int> centiseconds);

}  // namespace ImageDecode
