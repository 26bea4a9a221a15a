#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// Encoders of images before upload: JPEG of at most 1600 pixels (quality 0.85), a smaller GIF
// (frames scaled and thinned, timing kept) and the square avatar JPEG. Pure; any thread; each
// gives nothing when a step fails.
namespace ImageEncode {

inline constexpr int uploadMaxPixel = 1600;
// compressGIF decodes every frame on the whole screen; a GIF whose frame count times screen
// area passes this is given nothing before any frame is decoded.
inline constexpr qint64 maxGifPixels = 200'000'000;

std::optional<QByteArray> uploadJPEG(const QByteArray &bytes);
std::optional<QByteArray> uploadJPEGFromFile(const QString &path);
// Frames 0, step, 2*step... scaled to `maxPixel`; each output frame lasts the delays of the
// frames it stands for (at least 0.02 s); loops forever. Frames are encoded as they are decoded,
// so memory holds about one frame whatever the frame count.
std::optional<QByteArray> compressGIF(const QByteArray &gif, int maxPixel, int frameStep);
// The centred square of the image scaled to `side` pixels, JPEG quality 0.82.
std::optional<QByteArray> jpegData(const QImage &image, int side);

// A GIF of the given frames (any size; each frame's colours chosen by median cut, transparency kept),
// delays in seconds. Exposed for tests and for callers that build animations.
std::optional<QByteArray> encodeGIF(const QList<QImage> &frames, const QList<double> &delays);

}  // namespace ImageEncode
